/*
 * Converts points between world, viewport, screen and frame pixels for an orthographic camera, and
 * keeps the list from which cameras are picked and put in drawing order. The constructors add to
 * that list and the destructor removes from it, so its raw pointers own nothing. PixelRect is the
 * base of the conversions: its shape gives Aspect, and OrthographicSize times Aspect gives half
 * the visible width. World to screen and back go by way of the viewport, while WorldToPixelMatrix
 * puts the whole path into one matrix.
 */
#include "engine/Camera.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {
std::vector<Camera*>& AllCameras() {
    static std::vector<Camera*> all;
    return all;
}
uint64_t g_cameraSerial = 0;

// The list also holds cameras without an object or outside the live scenes, such as one fresh from
// its registered factory, so both lookups filter with this.
bool IsLiveAndActive(const Camera* c) {
    GameObject* g = c->GetGameObject();
    return g && g->GetScene() && g->GetScene()->IsLive() && !g->IsDestroying() && c->IsActiveAndEnabled();
}
} // namespace

SKYVANE_REGISTER_COMPONENT(Camera);

Camera::Camera() : _creation(++g_cameraSerial) {
    AllCameras().push_back(this);
}

// Lists the authored fields by hand: one left out would start at its default in a copy. The new
// serial places the copy after its source when their Depth is equal.
Camera::Camera(const Camera& o)
    : Component(o), OrthographicSize(o.OrthographicSize), Rect(o.Rect), BackgroundColor(o.BackgroundColor),
      ClearFlags(o.ClearFlags), FitAspect(o.FitAspect), Depth(o.Depth), CullingMask(o.CullingMask),
      _creation(++g_cameraSerial) {
    AllCameras().push_back(this);
}

Camera::~Camera() {
    auto& all = AllCameras();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Camera::Visit(FieldVisitor& v) {
    v.Field("OrthographicSize", OrthographicSize);
    v.Field("Rect", Rect);
    v.Field("BackgroundColor", BackgroundColor);
    v.Field("ClearFlags", ClearFlags);
    v.Field("FitAspect", FitAspect);
    v.Field("Depth", Depth);
    v.Field("CullingMask", CullingMask);
}

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (Camera* c : AllCameras()) {
        if (!IsLiveAndActive(c)) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!first || c->_creation < first->_creation) first = c;
    }
    return first;
}

void Camera::ActiveCameras(std::vector<Camera*>& out) {
    out.clear();
    for (Camera* c : AllCameras())
        if (IsLiveAndActive(c)) out.push_back(c);
    // std::sort does not keep the order of equals, so the serial settles cameras of the same
    // Depth: the older one comes first.
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        if (a->Depth != b->Depth) return a->Depth < b->Depth;
        return a->_creation < b->_creation;
    });
}

glm::vec2 Camera::ScreenSize() {
    return Screen::Size();
}

glm::vec4 Camera::PixelRect(glm::vec2 screen) const {
    // Parts outside the screen are cut off, as a viewport cannot leave it.
    float x0 = std::clamp(Rect.x, 0.0f, 1.0f), y0 = std::clamp(Rect.y, 0.0f, 1.0f);
    // The far edge is clamped by itself, so a Rect with x -0.25 and width 1 keeps 0 to 0.75
    // instead of sliding to the right.
    float x1 = std::clamp(Rect.x + Rect.z, 0.0f, 1.0f), y1 = std::clamp(Rect.y + Rect.w, 0.0f, 1.0f);
    glm::vec4 r{x0 * screen.x, y0 * screen.y, std::max(0.0f, x1 - x0) * screen.x,
                std::max(0.0f, y1 - y0) * screen.y};
    // With FitAspect 0.5625 and a full Rect, a 1080 x 1280 screen gives w = 720 and x = 180; a 720
    // x 1600 one gives h = 1280 and y = 160.
    if (FitAspect > 0.0f && r.z > 0.0f && r.w > 0.0f) {
        if (r.z / r.w > FitAspect) { // wider: bars left and right
            float w = r.w * FitAspect;
            r.x += (r.z - w) * 0.5f;
            r.z = w;
        } else { // taller: bars above and below
            float h = r.z / FitAspect;
            r.y += (r.w - h) * 0.5f;
            r.w = h;
        }
    }
    return r;
}

float Camera::Aspect(glm::vec2 screen) const {
    glm::vec4 r = PixelRect(screen);
    // An empty rectangle counts as square, so that halfW in the conversions does not become zero
    // through the aspect.
    return r.w > 0.0f && r.z > 0.0f ? r.z / r.w : 1.0f;
}

float Camera::PixelsPerUnit(glm::vec2 screen) const {
    glm::vec4 r = PixelRect(screen);
    return OrthographicSize > 0.0f ? r.w / (2.0f * OrthographicSize) : 0.0f;
}

glm::mat4 Camera::CameraToWorld() const {
    // The object's scale is left out, so scaling the object does not zoom the picture.
    const Transform& t = transform();
    return glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world, glm::vec2 screen) const {
    // With the default size at the origin on 720 x 1280, halfW is 3.6 and world x 1.8 becomes 0.5
    // + 1.8 / 7.2 = 0.75.
    glm::vec4 local = glm::inverse(CameraToWorld()) * glm::vec4(world, 1.0f);
    float halfH = OrthographicSize, halfW = OrthographicSize * Aspect(screen);
    return {0.5f + local.x / (2.0f * halfW), 0.5f + local.y / (2.0f * halfH), local.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& vp, glm::vec2 screen) const {
    float halfH = OrthographicSize, halfW = OrthographicSize * Aspect(screen);
    glm::vec4 local((vp.x - 0.5f) * 2.0f * halfW, (vp.y - 0.5f) * 2.0f * halfH, vp.z, 1.0f);
    return glm::vec3(CameraToWorld() * local);
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& vp, glm::vec2 screen) const {
    glm::vec4 r = PixelRect(screen);
    return {r.x + vp.x * r.z, r.y + vp.y * r.w, vp.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& s, glm::vec2 screen) const {
    glm::vec4 r = PixelRect(screen);
    return {r.z > 0 ? (s.x - r.x) / r.z : 0.0f, r.w > 0 ? (s.y - r.y) / r.w : 0.0f, s.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::vec2 screen) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world, screen), screen);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& s, glm::vec2 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s, screen), screen);
}

glm::mat4 Camera::WorldToPixelMatrix(glm::vec2 screen) const {
    glm::vec4 r = PixelRect(screen);
    float halfH = OrthographicSize, halfW = OrthographicSize * Aspect(screen);
    // camera space -> viewport -> screen (y up) -> frame pixels (y down), all affine.
    glm::mat4 m(1.0f);
    float sx = r.z / (2.0f * halfW), sy = r.w / (2.0f * halfH);
    // glm indexes by column first, so m[3] is the shift. With the defaults at the origin on 720 x
    // 1280 the scale is 100 and the shift (360, 640): world (1, 2) lands on pixel (460, 440).
    m[0][0] = sx;
    m[1][1] = -sy;
    m[3][0] = r.x + 0.5f * r.z;
    m[3][1] = screen.y - (r.y + 0.5f * r.w);
    return m * glm::inverse(CameraToWorld());
}

Camera::HookId Camera::AddPreRender(std::function<void(Camera&)> hook) {
    HookId id = _nextHook++;
    _preRender.push_back({id, std::move(hook)});
    return id;
}

void Camera::RemovePreRender(HookId id) {
    for (auto& h : _preRender)
        if (h.Id == id) h.Fn = nullptr; // removed after the pass; a hook may remove itself
}

void Camera::RunPreRender() {
    // The size is read anew each round, so a hook added during the pass still runs in it.
    for (size_t i = 0; i < _preRender.size(); ++i)
        if (_preRender[i].Fn) {
            auto fn = _preRender[i].Fn; // the hook may add more and move the vector
            fn(*this);
        }
    std::erase_if(_preRender, [](const Hook& h) { return !h.Fn; });
}

} // namespace engine
