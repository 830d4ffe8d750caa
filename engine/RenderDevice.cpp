#include "engine/RenderDevice.h"

#include "engine/Log.h"
#include "engine/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <glm/trigonometric.hpp>
#include <unordered_set>

namespace engine {
namespace {

// Serials whose renderer exists. A function-local static is built on first use, so it is ready
// whenever the first device is made.
std::unordered_set<uint64_t>& AliveDevices() {
    static std::unordered_set<uint64_t> alive;
    return alive;
}
// Starts at 1, so the 0 of a device without a renderer is never in the set and erasing it does
// nothing.
uint64_t g_nextSerial = 1;

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_BlendMode ToSdl(BlendMode b) {
    switch (b) {
    case BlendMode::Additive:
        return SDL_BLENDMODE_ADD;
    case BlendMode::Replace:
        return SDL_BLENDMODE_NONE;
    case BlendMode::Normal:
        break;
    }
    return SDL_BLENDMODE_BLEND;
}

// SDL keeps blend mode and colour on the renderer between calls, so both are set before each fill
// or line.
void SetDrawColor(SDL_Renderer* r, const glm::vec4& c, BlendMode blend) {
    SDL_SetRenderDrawBlendMode(r, ToSdl(blend));
    SDL_SetRenderDrawColor(r, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
}

} // namespace

// Buffers that keep their capacity between draws. There are two because SplitTriangle reads
// corners from Vertices while it appends to Split. Defined here so that the header needs no SDL
// types.
struct RenderDevice::Scratch {
    std::vector<SDL_Vertex> Vertices;
    std::vector<SDL_Vertex> Split; // large triangles cut small for the software renderer
};

namespace {
// SDL 2.26's software rasteriser crashes on textured triangles spanning a large part of the
// frame (a full-screen background, slightly rotated or sheared). Triangles no larger than
// this on either side draw fine, so bigger ones are cut at their edge midpoints.
constexpr float SOFTWARE_TRIANGLE_LIMIT = 320.0f;

// The result is the same for (a, b) and (b, a), so two triangles sharing an edge cut it at the
// same point and no gap opens. The channel sums are computed as int and cannot overflow Uint8;
// halves round down, so 255 and 0 give 127.
SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    SDL_Vertex m;
    m.position = {(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f};
    m.tex_coord = {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f};
    m.color = {
        static_cast<Uint8>((a.color.r + b.color.r) / 2), static_cast<Uint8>((a.color.g + b.color.g) / 2),
        static_cast<Uint8>((a.color.b + b.color.b) / 2), static_cast<Uint8>((a.color.a + b.color.a) / 2)};
    return m;
}

// Tests the bounding box, not the edge lengths: a triangle passes when its box is at most the
// limit both wide and high.
bool Small(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    float minX = std::min({a.position.x, b.position.x, c.position.x});
    float maxX = std::max({a.position.x, b.position.x, c.position.x});
    float minY = std::min({a.position.y, b.position.y, c.position.y});
    float maxY = std::max({a.position.y, b.position.y, c.position.y});
    return maxX - minX <= SOFTWARE_TRIANGLE_LIMIT && maxY - minY <= SOFTWARE_TRIANGLE_LIMIT;
}

// Cuts a triangle into three corner pieces and a middle one, each with half the width and height,
// until they are small. A triangle 1920 wide goes 960, 480, 240 and stops at depth 3 with 64
// pieces. The depth limit of 8 bounds the output at 65536 triangles however large the input is.
void SplitTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                   std::vector<SDL_Vertex>& out, int depth) {
    if (depth >= 8 || Small(a, b, c)) {
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
        return;
    }
    SDL_Vertex ab = Midpoint(a, b), bc = Midpoint(b, c), ca = Midpoint(c, a);
    SplitTriangle(a, ab, ca, out, depth + 1);
    SplitTriangle(ab, b, bc, out, depth + 1);
    SplitTriangle(ca, bc, c, out, depth + 1);
    SplitTriangle(ab, bc, ca, out, depth + 1);
}

// True when some triangle is too large for the software rasteriser.
bool NeedsSplit(const std::vector<SDL_Vertex>& v, const int* indices, int indexCount) {
    // Without indices the vertices are taken in order, three at a time. One or two left over at
    // the end form no triangle and are ignored.
    int n = indices ? indexCount : static_cast<int>(v.size());
    for (int i = 0; i + 2 < n; i += 3) {
        const SDL_Vertex& a = v[indices ? indices[i] : i];
        const SDL_Vertex& b = v[indices ? indices[i + 1] : i + 1];
        const SDL_Vertex& c = v[indices ? indices[i + 2] : i + 2];
        if (!Small(a, b, c)) return true;
    }
    return false;
}
} // namespace

RectF RectF::Intersect(const RectF& o) const {
    // Rectangles that do not meet give a size of 0, never a negative one: {0, 0, 100, 100} with
    // {150, 20, 10, 10} gives {150, 20, 0, 10}, which Empty() reports.
    float x0 = std::max(X, o.X), y0 = std::max(Y, o.Y);
    float x1 = std::min(X + W, o.X + o.W), y1 = std::min(Y + H, o.Y + o.H);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool RenderDevice::IsAlive(uint64_t serial) {
    return AliveDevices().count(serial) != 0;
}

std::unique_ptr<RenderDevice> RenderDevice::CreateOffscreen(int width, int height) {
    // The constructor is private, so std::make_unique cannot call it. ResizeOffscreen does the
    // real set-up; if it refuses, the half-built device is destroyed here.
    std::unique_ptr<RenderDevice> d(new RenderDevice());
    d->_scratch = std::make_unique<Scratch>();
    if (!d->ResizeOffscreen(width, height)) return nullptr;
    return d;
}

namespace {
// Whether the machine has a GPU to draw with: a DRM render node. Without one an accelerated
// renderer is a software rasteriser behind OpenGL, slower than our own software path and
// costing a hundred megabytes of driver.
bool HasRenderNode() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

// The OpenGL renderer's name when it is a rasteriser on the CPU ("llvmpipe", "softpipe"),
// else empty. Asked of the context the renderer made current.
std::string CpuRasteriser(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
    const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
    if (!name) return {};
    std::string text(reinterpret_cast<const char*>(name));
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (text.find(cpu) != std::string::npos) return text;
    return {};
}

// The software renderer drawing straight into the window's own framebuffer (shared memory on
// X11), without an OpenGL context behind it.
SDL_Renderer* FramebufferRenderer(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}
} // namespace

std::unique_ptr<RenderDevice> RenderDevice::CreateForWindow(SDL_Window* window) {
    if (!window) return nullptr;
    // The faster of the two: a GPU's renderer where there is a GPU, else the software path into
    // the framebuffer. SDL_RENDER_DRIVER, when set, chooses instead.
    SDL_Renderer* r = nullptr;
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool chosen = asked && *asked;
    if (!chosen && !HasRenderNode()) {
        r = FramebufferRenderer(window);
        if (r)
            Log::Info(
                "no GPU (no render node in /dev/dri): drawing in software into the window's framebuffer");
    }
    if (!r) {
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (r && !chosen) {
            if (std::string cpu = CpuRasteriser(r); !cpu.empty()) {
                SDL_DestroyRenderer(r);
                r = FramebufferRenderer(window);
                if (r)
                    Log::Info("OpenGL draws on the CPU here ({}): drawing in software into the window's "
                              "framebuffer",
                              cpu);
            }
        }
    }
    if (!r) {
        Log::Warning("no hardware renderer ({}); drawing in software", SDL_GetError());
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        Log::Error("cannot draw into the window: {}", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<RenderDevice> d(new RenderDevice());
    d->_scratch = std::make_unique<Scratch>();
    d->_renderer = r;
    d->_window = window;
    d->_serial = g_nextSerial++;
    AliveDevices().insert(d->_serial);
    d->RefreshSize();
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) == 0) {
        Log::Info("drawing with the {} renderer", info.name);
        d->_software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    return d;
}

// The serial goes first, so IsAlive is already false when the renderer is destroyed. The renderer
// goes before the surface it draws into. The window is not destroyed here; it stays with the
// caller.
RenderDevice::~RenderDevice() {
    AliveDevices().erase(_serial);
    if (_renderer) SDL_DestroyRenderer(_renderer); // frees every texture made for it
    if (_surface) SDL_FreeSurface(_surface);
}

// The new surface and renderer are made before the old ones are touched, so a failure returns
// false and leaves the current frame, serial and clips as they were.
bool RenderDevice::ResizeOffscreen(int width, int height) {
    if (_window) return false;
    if (width <= 0 || height <= 0 || width > Texture::MAX_SIDE || height > Texture::MAX_SIDE) {
        Log::Error("off-screen frame {} x {} refused", width, height);
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
    if (!r) {
        // The message is logged before the surface is freed, while SDL's error still belongs to
        // the failed call.
        Log::Error("cannot make an off-screen frame: {}", SDL_GetError());
        if (s) SDL_FreeSurface(s);
        return false;
    }
    // A new renderer: textures of the old one go with it.
    AliveDevices().erase(_serial);
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
    _surface = s;
    _renderer = r;
    _software = true;
    _width = width;
    _height = height;
    // The device object stays the same but its renderer does not, so it takes a new serial:
    // anything that kept the old one now gets false from IsAlive.
    _serial = g_nextSerial++;
    AliveDevices().insert(_serial);
    // Clips were cut to the old frame size, so they are dropped. This comes before Clear, which
    // applies whatever clip is on the stack.
    _clips.clear();
    Clear({0, 0, 0, 1});
    return true;
}

void RenderDevice::RefreshSize() {
    if (!_window) return;
    int w = 0, h = 0;
    // A failed query or a zero size keeps the last good size.
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) == 0 && w > 0 && h > 0) {
        _width = w;
        _height = h;
    }
}

void RenderDevice::Clear(const glm::vec4& color) {
    // The clip is lifted for the clear only; the stack is untouched and ApplyClip puts its top
    // entry back.
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    SDL_RenderClear(_renderer);
    _drawCalls = 0;
    _covered = 0;
    ApplyClip();
}

void RenderDevice::BeginUnclearedFrame() {
    _clips.clear();
    _drawCalls = 0;
    _covered = 0;
    ApplyClip();
}

RectF RenderDevice::CurrentClip() const {
    RectF frame{0, 0, static_cast<float>(_width), static_cast<float>(_height)};
    return _clips.empty() ? frame : _clips.back();
}

void RenderDevice::PushClip(const RectF& r) {
    // Entries are stored already intersected, so the top one alone is the active clip and popping
    // it restores the one before. After {0, 0, 300, 200}, pushing {200, 100, 200, 200} stores
    // {200, 100, 100, 100}. The first push is cut to the frame.
    _clips.push_back(CurrentClip().Intersect(r));
    ApplyClip();
}

void RenderDevice::PopClip() {
    if (_clips.empty()) {
        Log::Warning("RenderDevice::PopClip without a clip");
        return;
    }
    _clips.pop_back();
    ApplyClip();
}

void RenderDevice::ApplyClip() {
    if (_clips.empty()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const RectF& c = _clips.back();
    // Rounds the edges, not the size, so clips that share an edge also share it in pixels. X = 0.4
    // and W = 10.2 give edges 0 and 11, so 11 pixels; rounding W alone would give 10.
    int x0 = static_cast<int>(std::lround(c.X)), y0 = static_cast<int>(std::lround(c.Y));
    int x1 = static_cast<int>(std::lround(c.X + c.W)), y1 = static_cast<int>(std::lround(c.Y + c.H));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    // SDL treats an empty clip as "no clip"; draws are skipped instead (see Clipped()).
    if (r.w > 0 && r.h > 0) SDL_RenderSetClipRect(_renderer, &r);
}

namespace {
// Area of the triangle a, b, c inside `clip` (the triangle cut by each edge of the rectangle).
double ClippedTriangleArea(glm::vec2 a, glm::vec2 b, glm::vec2 c, const RectF& clip) {
    // Cutting a convex polygon by one line adds at most one corner, so three corners and four cuts
    // make at most 7, within the 10 slots.
    glm::vec2 poly[10] = {a, b, c}, next[10];
    int n = 3;
    auto cut = [&](auto inside, auto cross) {
        int m = 0;
        // Walks the edges p to q, keeping p when it is inside and adding the crossing point when
        // the edge changes sides. A polygon wholly outside ends with n = 0; later loops then do
        // nothing and the area is 0.
        for (int i = 0; i < n; ++i) {
            glm::vec2 p = poly[i], q = poly[(i + 1) % n];
            bool pin = inside(p), qin = inside(q);
            if (pin) next[m++] = p;
            if (pin != qin) next[m++] = cross(p, q);
        }
        n = m;
        std::copy(next, next + m, poly);
    };
    // Called only for an edge with one end on each side of the line, so q.x - p.x cannot be 0; the
    // same holds for y in atY.
    auto atX = [](float x) {
        return [x](glm::vec2 p, glm::vec2 q) {
            return glm::vec2(x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x));
        };
    };
    auto atY = [](float y) {
        return [y](glm::vec2 p, glm::vec2 q) {
            return glm::vec2(p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y), y);
        };
    };
    const float x0 = clip.X, y0 = clip.Y, x1 = clip.X + clip.W, y1 = clip.Y + clip.H;
    cut([=](glm::vec2 p) { return p.x >= x0; }, atX(x0));
    cut([=](glm::vec2 p) { return p.x <= x1; }, atX(x1));
    cut([=](glm::vec2 p) { return p.y >= y0; }, atY(y0));
    cut([=](glm::vec2 p) { return p.y <= y1; }, atY(y1));
    // The shoelace sum gives twice the signed area, so fabs makes the winding order irrelevant.
    // Triangle (0, 0), (10, 0), (0, 10) in a 5 x 5 clip at the origin is cut to a square, and the
    // result is 25.
    double area = 0;
    for (int i = 0; i < n; ++i) {
        glm::vec2 p = poly[i], q = poly[(i + 1) % n];
        area += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return std::fabs(area) * 0.5;
}

// Must round exactly as ApplyClip does: for an empty clip ApplyClip leaves SDL's previous
// rectangle set, so every draw has to ask here first. X = 0.6 with W = 0.8 has both edges at 1 and
// counts as empty although W is positive.
bool ClipIsEmpty(const std::vector<RectF>& clips) {
    if (clips.empty()) return false;
    const RectF& c = clips.back();
    return std::lround(c.X + c.W) - std::lround(c.X) <= 0 || std::lround(c.Y + c.H) - std::lround(c.Y) <= 0;
}
} // namespace

void RenderDevice::FillRect(const RectF& r, const glm::vec4& color, BlendMode blend) {
    if (r.Empty() || ClipIsEmpty(_clips)) return;
    SetDrawColor(_renderer, color, blend);
    SDL_FRect fr{r.X, r.Y, r.W, r.H};
    SDL_RenderFillRectF(_renderer, &fr);
    ++_drawCalls;
}

void RenderDevice::DrawRect(const RectF& r, const glm::vec4& color, float thickness) {
    if (r.Empty() || ClipIsEmpty(_clips)) return;
    // At most half of either side, so opposite strips never overlap. The side strips leave out the
    // corners, or a translucent colour would blend twice there: 100 x 40 with t = 2 gives two
    // strips of 100 x 2 and two of 2 x 36.
    float t = std::min({thickness, r.W / 2, r.H / 2});
    FillRect({r.X, r.Y, r.W, t}, color);
    FillRect({r.X, r.Y + r.H - t, r.W, t}, color);
    FillRect({r.X, r.Y + t, t, r.H - 2 * t}, color);
    FillRect({r.X + r.W - t, r.Y + t, t, r.H - 2 * t}, color);
}

void RenderDevice::DrawLine(glm::vec2 a, glm::vec2 b, const glm::vec4& color) {
    if (ClipIsEmpty(_clips)) return;
    SetDrawColor(_renderer, color, BlendMode::Normal);
    SDL_RenderDrawLineF(_renderer, a.x, a.y, b.x, b.y);
    ++_drawCalls;
}

void RenderDevice::DrawTexture(Texture& texture, const RectF* src, const RectF& dst, const DrawParams& p) {
    // Tests for exactly 0 rather than Empty(), so a negative size passes; on the software path it
    // mirrors the picture.
    if (dst.W == 0 || dst.H == 0 || ClipIsEmpty(_clips) || p.Color.a <= 0.0f) return;
    if (_software) {
        // One way in software: as a quad, which is copied where it is upright and whole
        // inside the clip, and drawn as exactly clipped triangles otherwise.
        DrawTextureAsQuad(texture, src, dst, p);
        return;
    }
    SDL_Texture* t = texture.DeviceTexture(*this, p.Grey);
    if (!t) return;
    // SDL stores tint, alpha and blend mode on the texture, so values from an earlier draw would
    // remain if one were not set here.
    SDL_SetTextureColorMod(t, ToByte(p.Color.r), ToByte(p.Color.g), ToByte(p.Color.b));
    SDL_SetTextureAlphaMod(t, ToByte(p.Color.a));
    SDL_SetTextureBlendMode(t, ToSdl(p.Blend));
    SDL_Rect s{};
    if (src) {
        s = {static_cast<int>(std::lround(src->X)), static_cast<int>(std::lround(src->Y)),
             static_cast<int>(std::lround(src->W)), static_cast<int>(std::lround(src->H))};
        if (s.w <= 0 || s.h <= 0) return;
    }
    SDL_FRect d{dst.X, dst.Y, dst.W, dst.H};
    {
        // A negative size is turned into a top-left corner and a positive size before
        // intersecting, otherwise the result would count as empty.
        RectF seen =
            CurrentClip().Intersect(RectF{std::min(dst.X, dst.X + dst.W), std::min(dst.Y, dst.Y + dst.H),
                                          std::fabs(dst.W), std::fabs(dst.H)});
        if (!seen.Empty()) _covered += static_cast<double>(seen.W) * seen.H;
    }
    int flip = (p.FlipX ? SDL_FLIP_HORIZONTAL : 0) | (p.FlipY ? SDL_FLIP_VERTICAL : 0);
    if (p.Rotation == 0.0f && flip == 0) {
        SDL_RenderCopyF(_renderer, t, src ? &s : nullptr, &d);
    } else {
        // SDL wants the pivot in pixels from the destination's corner: 0.5, 0.5 in a 100 x 40
        // rectangle is (50, 20).
        SDL_FPoint c{p.Pivot.x * dst.W, p.Pivot.y * dst.H};
        // SDL turns clockwise on a y-down frame; our angles turn counter-clockwise.
        SDL_RenderCopyExF(_renderer, t, src ? &s : nullptr, &d, -p.Rotation, &c,
                          static_cast<SDL_RendererFlip>(flip));
    }
    ++_drawCalls;
}

void RenderDevice::DrawTextureAsQuad(Texture& texture, const RectF* src, const RectF& dst,
                                     const DrawParams& p) {
    // At least 1, so a texture without a size does not divide by zero below.
    float tw = static_cast<float>(std::max(1, texture.Width())),
          th = static_cast<float>(std::max(1, texture.Height()));
    RectF s = src ? *src : RectF{0, 0, tw, th};
    // On a 64 x 64 texture, src {16, 0, 32, 64} becomes (0.25, 0, 0.75, 1). FlipX swaps the ends
    // to (0.75, 0, 0.25, 1); the corners keep their order, and CopyUprightQuad recognises the flip
    // by the reversed ends.
    glm::vec4 uv{s.X / tw, s.Y / th, (s.X + s.W) / tw, (s.Y + s.H) / th};
    if (p.FlipX) std::swap(uv.x, uv.z);
    if (p.FlipY) std::swap(uv.y, uv.w);
    glm::vec2 pivot{dst.X + p.Pivot.x * dst.W, dst.Y + p.Pivot.y * dst.H};
    float a = glm::radians(p.Rotation), c = std::cos(a), sn = std::sin(a);
    const glm::vec2 local[4] = {
        {dst.X, dst.Y}, {dst.X + dst.W, dst.Y}, {dst.X + dst.W, dst.Y + dst.H}, {dst.X, dst.Y + dst.H}};
    glm::vec2 corners[4];
    for (int i = 0; i < 4; ++i) {
        // At 90 degrees an offset of (1, 0) becomes (0, -1), which points up on the frame.
        glm::vec2 d = local[i] - pivot;
        // Counter-clockwise as seen on a y-down frame.
        corners[i] = pivot + glm::vec2(d.x * c + d.y * sn, -d.x * sn + d.y * c);
    }
    const glm::vec4 colors[4] = {p.Color, p.Color, p.Color, p.Color};
    DrawQuad(&texture, corners, uv, colors, p.Blend, p.Grey);
}

// Converts the vertices to SDL's form, adjusts them for the software renderer, counts the covered
// area and draws in one call. The adjustments run in this order because the split must start from
// the clamped and sheared corners.
void RenderDevice::DrawGeometry(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                int indexCount, BlendMode blend, bool grey) {
    if (vertexCount < 3 || ClipIsEmpty(_clips)) return;
    SDL_Texture* t = nullptr;
    if (texture) {
        t = texture->DeviceTexture(*this, grey);
        if (!t) return;
        // Vertex colours tint; the texture's own modulation stays neutral.
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        SDL_SetTextureBlendMode(t, ToSdl(blend));
    } else {
        // Without a texture SDL takes the blend mode from the renderer's draw state.
        SDL_SetRenderDrawBlendMode(_renderer, ToSdl(blend));
    }
    auto& out = _scratch->Vertices;
    out.resize(vertexCount);
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        out[i].position = {v.Position.x, v.Position.y};
        out[i].color = {ToByte(v.Color.r), ToByte(v.Color.g), ToByte(v.Color.b), ToByte(v.Color.a)};
        out[i].tex_coord = {v.UV.x, v.UV.y};
    }
    for (auto& v : out) { // SDL refuses the whole call for one coordinate outside 0..1
        v.tex_coord.x = std::clamp(v.tex_coord.x, 0.0f, 1.0f);
        v.tex_coord.y = std::clamp(v.tex_coord.y, 0.0f, 1.0f);
    }
    // At y = 1080 the shift is about 0.016 pixels.
    if (_software && t && HasClip()) {
        // SDL's software renderer turns triangle pairs that form an upright rectangle into a
        // copy, which under a clip loses magnified textures. A hair of shear keeps them
        // triangles, which clip exactly; it depends on the height alone, so neighbouring
        // pieces still share their edges and no seam opens.
        for (auto& v : out)
            v.position.x += v.position.y * (1.0f / 65536.0f);
    }
    const SDL_Vertex* drawn = out.data();
    int drawnCount = vertexCount;
    const int* drawnIndices = indices;
    int drawnIndexCount = indices ? indexCount : 0;
    // Only textured draws in software are split. The pieces form a plain triangle list, so the
    // indices are dropped along with the original vertices.
    if (_software && t && NeedsSplit(out, indices, indexCount)) {
        auto& split = _scratch->Split;
        split.clear();
        int n = indices ? indexCount : vertexCount;
        for (int i = 0; i + 2 < n; i += 3)
            SplitTriangle(out[indices ? indices[i] : i], out[indices ? indices[i + 1] : i + 1],
                          out[indices ? indices[i + 2] : i + 2], split, 0);
        drawn = split.data();
        drawnCount = static_cast<int>(split.size());
        drawnIndices = nullptr;
        drawnIndexCount = 0;
    }
    if (t) {
        // Measured on the unsplit triangles: the split covers the same area, with more pieces to
        // clip.
        const RectF clip = CurrentClip();
        int n = indices ? indexCount : vertexCount;
        for (int i = 0; i + 2 < n; i += 3) {
            const SDL_Vertex& a = out[indices ? indices[i] : i];
            const SDL_Vertex& b = out[indices ? indices[i + 1] : i + 1];
            const SDL_Vertex& c = out[indices ? indices[i + 2] : i + 2];
            _covered += ClippedTriangleArea({a.position.x, a.position.y}, {b.position.x, b.position.y},
                                            {c.position.x, c.position.y}, clip);
        }
    }
    if (SDL_RenderGeometry(_renderer, t, drawn, drawnCount, drawnIndices, drawnIndexCount) != 0) {
        // Shared by all devices, so a shape that fails every frame logs one warning per run.
        static bool logged = false;
        if (!logged) Log::Warning("a shape could not be drawn: {}", SDL_GetError());
        logged = true;
        return;
    }
    ++_drawCalls;
}

namespace {
// An upright, unrotated quad (the top edge level, the sides plumb, a hair of error allowed) with
// its edges snapped to whole pixels, so pieces that meet (background tiles) share their edge
// pixel for pixel; rounding an edge covers the pixels whose centres it covers, as triangles do,
// so copied and clipped pieces meet too. False when the quad is turned or sheared.
bool SnapUpright(const glm::vec2 corners[4], RectF& out) {
    constexpr float LEVEL = 1e-3f;
    if (std::fabs(corners[0].y - corners[1].y) > LEVEL || std::fabs(corners[3].y - corners[2].y) > LEVEL ||
        std::fabs(corners[0].x - corners[3].x) > LEVEL || std::fabs(corners[1].x - corners[2].x) > LEVEL)
        return false;
    const float left = std::round(std::min(corners[0].x, corners[1].x));
    const float right = std::round(std::max(corners[0].x, corners[1].x));
    const float top = std::round(std::min(corners[0].y, corners[3].y));
    const float bottom = std::round(std::max(corners[0].y, corners[3].y));
    out = {left, top, right - left, bottom - top};
    return true;
}
} // namespace

bool RenderDevice::OpaqueArea(const Texture* texture, const glm::vec2 corners[4], const glm::vec4 colors[4],
                              BlendMode blend, RectF& out) const {
    // Only the software path is sure to copy such a quad as a rectangle of exactly these pixels.
    if (!_software || !texture || blend == BlendMode::Additive) return false;
    for (int i = 0; i < 4; ++i)
        if (colors[i] != colors[0]) return false;
    if (ToByte(colors[0].a) != 255 || !texture->IsOpaque()) return false;
    return SnapUpright(corners, out) && !out.Empty();
}

namespace {
// One piece of a clipped copy along one axis: whole texels onto whole pixels.
struct CopySpan {
    int From = 0, FromLength = 0; // texels
    float To = 0, ToLength = 0;   // frame pixels
};

// Cuts the axis of a copy of texels [s0, s1) onto pixels [d0, d1), seen only over [c0, c1), into
// at most three spans that each copy whole texels: the part texel at either end of the seen part
// and the whole ones between, each placed where its texels fall (rounded to whole pixels), so
// the seen part shows what the whole copy shows there, however magnified. `mirrored`: texel s1
// is at d0. An axis the clip does not cut stays one span, as the whole copy is made.
int ClippedSpans(float d0, float d1, float c0, float c1, float s0, float s1, bool mirrored, CopySpan out[3]) {
    if (c0 <= d0 && c1 >= d1) {
        const int from = static_cast<int>(std::lround(s0)), to = static_cast<int>(std::lround(s1));
        if (to <= from) return 0;
        out[0] = {from, to - from, d0, d1 - d0};
        return 1;
    }
    const float perPixel = (s1 - s0) / (d1 - d0);
    // Texel coordinate at a pixel edge, and back.
    auto texelAt = [&](float x) { return mirrored ? s1 - (x - d0) * perPixel : s0 + (x - d0) * perPixel; };
    auto pixelAt = [&](float u) {
        return std::clamp(std::round(mirrored ? d0 + (s1 - u) / perPixel : d0 + (u - s0) / perPixel), c0, c1);
    };
    const float lo = std::min(texelAt(c0), texelAt(c1)), hi = std::max(texelAt(c0), texelAt(c1));
    const float first = std::ceil(lo), last = std::floor(hi); // whole texels [first, last)
    int n = 0;
    auto add = [&](float u0, float u1, int from, int length) {
        float a = pixelAt(u0), b = pixelAt(u1);
        if (a > b) std::swap(a, b);
        if (b <= a || length <= 0) return;
        out[n++] = {from, length, a, b - a};
    };
    if (last < first) { // the seen part lies inside one texel
        const int texel = static_cast<int>(std::floor(lo));
        out[n++] = {texel, 1, c0, c1 - c0};
        return n;
    }
    // The ends first as texels lie, then put in the order of the frame.
    add(lo, first, static_cast<int>(first) - 1, 1);
    add(first, last, static_cast<int>(first), static_cast<int>(last - first));
    add(last, hi, static_cast<int>(last), 1);
    if (mirrored) std::reverse(out, out + n);
    return n;
}
} // namespace

bool RenderDevice::CopyUprightQuad(Texture& texture, glm::vec2 corners[4], const glm::vec4& uv,
                                   const glm::vec4& color, BlendMode blend, bool grey) {
    RectF snapped;
    if (!SnapUpright(corners, snapped)) return false;
    const float left = snapped.X, right = snapped.X + snapped.W, top = snapped.Y,
                bottom = snapped.Y + snapped.H;
    const bool mirrorX = corners[1].x < corners[0].x, mirrorY = corners[3].y < corners[0].y;
    const bool flipX = mirrorX != (uv.z < uv.x), flipY = mirrorY != (uv.w < uv.y);
    const float xa = mirrorX ? right : left, xb = mirrorX ? left : right;
    const float ya = mirrorY ? bottom : top, yb = mirrorY ? top : bottom;
    corners[0] = {xa, ya};
    corners[1] = {xb, ya};
    corners[2] = {xb, yb};
    corners[3] = {xa, yb};
    if (right <= left || bottom <= top) return true; // thinner than half a pixel: nothing shows
    // The part inside the clip, in whole pixels. SDL's copy would clip by itself, but it
    // scales a clipped piece through a scratch picture and can lose a magnified one, so it
    // only ever gets pieces wholly inside.
    const RectF clip = CurrentClip();
    const float cl = std::max(left, std::round(clip.X)), cr = std::min(right, std::round(clip.X + clip.W));
    const float ct = std::max(top, std::round(clip.Y)), cb = std::min(bottom, std::round(clip.Y + clip.H));
    if (cr <= cl || cb <= ct) return true; // wholly outside
    SDL_Texture* t = texture.DeviceTexture(*this, grey);
    if (!t) return true;
    SDL_SetTextureColorMod(t, ToByte(color.r), ToByte(color.g), ToByte(color.b));
    SDL_SetTextureAlphaMod(t, ToByte(color.a));
    // An opaque picture blended normally comes out as it is: copied without blending, SDL
    // stretches it straight into the frame instead of through a scratch picture.
    const bool plain = blend == BlendMode::Normal && ToByte(color.a) == 255 && texture.IsOpaque();
    SDL_SetTextureBlendMode(t, plain ? SDL_BLENDMODE_NONE : ToSdl(blend));
    const float tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
    CopySpan xs[3], ys[3];
    const int nx =
        ClippedSpans(left, right, cl, cr, std::min(uv.x, uv.z) * tw, std::max(uv.x, uv.z) * tw, flipX, xs);
    const int ny =
        ClippedSpans(top, bottom, ct, cb, std::min(uv.y, uv.w) * th, std::max(uv.y, uv.w) * th, flipY, ys);
    const auto flip =
        static_cast<SDL_RendererFlip>((flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0));
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const SDL_Rect from{xs[i].From, ys[j].From, xs[i].FromLength, ys[j].FromLength};
            const SDL_FRect to{xs[i].To, ys[j].To, xs[i].ToLength, ys[j].ToLength};
            if (flip == SDL_FLIP_NONE)
                SDL_RenderCopyF(_renderer, t, &from, &to);
            else
                SDL_RenderCopyExF(_renderer, t, &from, &to, 0.0, nullptr, flip);
            _covered += static_cast<double>(to.w) * to.h;
        }
    ++_drawCalls;
    return true;
}

void RenderDevice::DrawQuad(Texture* texture, const glm::vec2 corners[4], const glm::vec4& uv,
                            const glm::vec4 colors[4], BlendMode blend, bool grey) {
    // A copy, since CopyUprightQuad rewrites the corners. When it returns false after snapping,
    // the triangles below use the snapped ones and still meet their copied neighbours.
    glm::vec2 at[4] = {corners[0], corners[1], corners[2], corners[3]};
    // In software an upright, evenly tinted picture is a rectangle copy, many times cheaper than
    // two triangles; anything turned or sheared keeps the triangles.
    if (_software && texture && colors[0] == colors[1] && colors[0] == colors[2] && colors[0] == colors[3]) {
        if (ClipIsEmpty(_clips) || colors[0].a <= 0.0f) return;
        if (CopyUprightQuad(*texture, at, uv, colors[0], blend, grey)) return;
    }
    Vertex v[4] = {
        {at[0], colors[0], {uv.x, uv.y}},
        {at[1], colors[1], {uv.z, uv.y}},
        {at[2], colors[2], {uv.z, uv.w}},
        {at[3], colors[3], {uv.x, uv.w}},
    };
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    static const int INDICES[6] = {0, 1, 2, 0, 2, 3};
    DrawGeometry(texture, v, 4, INDICES, 6, blend, grey);
}

// Off screen there is nothing to show, but SDL may still hold queued draws; the flush carries them
// out on the surface.
void RenderDevice::Present() {
    if (_window)
        SDL_RenderPresent(_renderer);
    else
        SDL_RenderFlush(_renderer);
}

SDL_Surface* RenderDevice::CaptureRgba() const {
    // RGBA32 means the bytes R, G, B, A in memory order on any machine, which the readers below
    // rely on when they build 0xRRGGBBAA.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
        Log::Error("cannot read the frame back: {}", SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

uint32_t RenderDevice::ReadPixel(int x, int y) const {
    // 0 is returned outside the frame and on a failed read, and also stands for a transparent
    // black pixel; ReadPixels reports failure separately.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return 0;
    uint8_t px[4] = {0, 0, 0, 0};
    SDL_Rect r{x, y, 1, 1};
    if (SDL_RenderReadPixels(_renderer, &r, SDL_PIXELFORMAT_RGBA32, px, 4) != 0) return 0;
    // Widened before shifting, as a byte of 128 or more moved up 24 bits would not fit a signed
    // int. Opaque red gives 0xFF0000FF.
    return (uint32_t(px[0]) << 24) | (uint32_t(px[1]) << 16) | (uint32_t(px[2]) << 8) | px[3];
}

// Fills `out` row by row from the top, pixel (x, y) at y * Width() + x. On failure `out` is left
// as it was.
bool RenderDevice::ReadPixels(std::vector<uint32_t>& out) const {
    SDL_Surface* s = CaptureRgba();
    if (!s) return false;
    out.resize(static_cast<size_t>(_width) * _height);
    for (int y = 0; y < _height; ++y) {
        // Rows are found by pitch, since a surface may pad them beyond four bytes per pixel.
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < _width; ++x) {
            const uint8_t* p = row + x * 4;
            out[static_cast<size_t>(y) * _width + x] =
                (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
        }
    }
    SDL_FreeSurface(s);
    return true;
}

bool RenderDevice::SavePng(const std::string& file) const {
    SDL_Surface* s = CaptureRgba();
    if (!s) return false;
    bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    // Logged before the surface is freed, which happens whether or not the write succeeded.
    if (!ok) Log::Error("cannot write {}: {}", file, IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

} // namespace engine
