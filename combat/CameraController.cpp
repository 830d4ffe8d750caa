/*
 * Keeps the camera's viewport at a fixed aspect and passes shake requests on to the shaker. Start
 * fits the viewport, works out the visible world size and then registers a pre-render hook; the
 * hook repeats the fit check, and OnDestroy takes it off again.
 */
#include "combat/CameraController.h"

#include "data/PlaySettings.h"

#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"

SKYVANE_REGISTER_COMPONENT(CameraController);

glm::vec4 CameraController::FitRect(glm::vec2 screen) {
    if (screen.x <= 0.0f || screen.y <= 0.0f) return {0.0f, 0.0f, 1.0f, 1.0f};
    // Screen ratio relative to ASPECT. 1080x2400 gives 0.45 / 0.5625 = 0.8, so the rectangle is
    // {0, 0.1, 1, 0.8}; 1000x1000 gives 1.78, so it is {0.219, 0, 0.5625, 1}.
    float a = (screen.x / screen.y) / ASPECT;
    if (a < 1.0f) return {0.0f, (1.0f - a) / 2.0f, 1.0f, a}; // taller: bars above and below
    return {(1.0f - 1.0f / a) / 2.0f, 0.0f, 1.0f / a, 1.0f}; // wider: bars at the sides
}

engine::Camera* CameraController::Camera() const {
    return _camera.Get();
}

void CameraController::Awake() {
    _camera = GetComponent<engine::Camera>();
    _hook = 0; // a copy does not own the original's hook
}

void CameraController::Start() {
    if (!_camera) _camera = GetComponent<engine::Camera>();
    // Fitted before the sizes below are read, so Aspect() is asked with the new Rect in place.
    RescaleCamera();
    if (engine::Camera* camera = _camera.Get()) {
        Height = 2.0f * camera->OrthographicSize;
        Width = camera->Aspect() * Height;
    }
    HookCamera();
}

void CameraController::RescaleCamera() {
    engine::Camera* camera = _camera.Get();
    if (!camera) return;
    int w = engine::Screen::Width(), h = engine::Screen::Height();
    // Makes the call before each render cheap: Rect is rewritten only when a dimension differs
    // from the last fitted one.
    if (w == ScreenSizeX && h == ScreenSizeY) return;
    camera->Rect = FitRect({static_cast<float>(w), static_cast<float>(h)});
    ScreenSizeX = w;
    ScreenSizeY = h;
}

void CameraController::HookCamera() {
    engine::Camera* camera = _camera.Get();
    if (!camera || _hook) return;
    // The callback holds a Ref instead of a bare this, so a call after the controller is gone does
    // nothing.
    engine::Ref<CameraController> self(this);
    _hook = camera->AddPreRender([self](engine::Camera& c) {
        if (CameraController* controller = self.Get()) controller->BeforeRender(c);
    });
}

void CameraController::BeforeRender(engine::Camera&) {
    // The frame outside the viewport is cleared to black before any camera draws, which gives
    // the bars; what is left here is following a window that changed size.
    RescaleCamera();
}

void CameraController::OnDestroy() {
    if (engine::Camera* camera = _camera.Get(); camera && _hook) camera->RemovePreRender(_hook);
    _hook = 0;
}

void CameraController::Shake(float force) {
    if (!ShakingOn()) return;
    // Only the force changes per call; the other parameters stay as authored.
    ShakerParameters.Force = force;
    if (::MyShaker* shaker = MyShaker.Get()) shaker->Shake(ShakerParameters);
}

void CameraController::Rumble(float force, float duration) {
    if (!ShakingOn()) return;
    if (::MyShaker* shaker = MyShaker.Get()) shaker->Rumble(force, duration);
}

bool CameraController::ShakingOn() {
    return PlaySettings::IsShake();
}

void CameraController::Visit(engine::FieldVisitor& v) {
    v.Field("MyShaker", MyShaker);
    v.Field("ShakerParameters", ShakerParameters);
}
