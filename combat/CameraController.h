#pragma once
// The main camera's fit to the screen: the play field keeps its 9:16 portrait shape, with
// black bars above and below on a taller screen and at the sides on a wider one. Also the
// camera shake of explosions.
#include "combat/MyShaker.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Camera;
}

class CameraController : public engine::Component {
    SKYVANE_COMPONENT(CameraController)
public:
    static constexpr float ASPECT = 0.5625f; // 9:16

    float Width = 0; // visible area in world units, worked out at start
    float Height = 0;
    engine::Ref<::MyShaker> MyShaker; // the camera rig's
    ::MyShaker::Parameters ShakerParameters;
    int ScreenSizeX = 0; // the screen the viewport was last fitted to
    int ScreenSizeY = 0;

    // Shakes with the authored shape at `force` (0.05 for ordinary deaths, 0.1 for big ones).
    // Nothing when the player turned shaking off in the settings (as Rumble).
    void Shake(float force);
    // A short wobble for hits, a boss's arrival and its parts' deaths (MyShaker::Rumble).
    void Rumble(float force, float duration);
    // The player's setting.
    static bool ShakingOn();
    // Fits the viewport rectangle to the screen unless it already is.
    void RescaleCamera();
    // The viewport rectangle (x, y, w, h) that letterboxes a 9:16 picture on `screen` pixels.
    static glm::vec4 FitRect(glm::vec2 screen);

    engine::Camera* Camera() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Visit(engine::FieldVisitor& v) override;

private:
    void HookCamera();
    void BeforeRender(engine::Camera& camera);

    engine::Ref<engine::Camera> _camera;
    uint32_t _hook = 0;
};
