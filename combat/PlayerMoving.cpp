/*
 * Steers the fighter by the held pointer. Start takes the camera, works out the borders and the
 * first offset, and tells the input system where a key or controller touch begins. Update then
 * turns the pointer into a clamped destination and covers part of the way to it each frame. The
 * relative mode rests on _offset, so CaculOffset has to run again at each touch-down, or the
 * fighter heads for a point shifted by the old offset.
 */
#include "combat/PlayerMoving.h"

#include "combat/CameraController.h"
#include "combat/MatchContext.h"
#include "data/Preference.h"
#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <glm/common.hpp>

SKYVANE_REGISTER_COMPONENT(PlayerMoving);

namespace {
constexpr float ANIM_THRESHOLD = 0.05f;
constexpr float ANIM_IDLE_DELAY = 0.35f;
constexpr int DIRECT_ABOVE_FINGER = 1; // world units between finger and fighter in direct mode
} // namespace

void PlayerMoving::Visit(engine::FieldVisitor& v) {
    v.Field("Borders", Borders);
    v.Field("RealBorders", RealBorders);
    v.Field("Skeleton", Skeleton);
    v.Field("_smooth", _smooth);
}

void PlayerMoving::Start() {
    // The camera comes first: ResizeBorders returns without it, and CaculOffset measures through
    // it.
    _mainCamera = engine::Camera::Main();
    _destination = transform().Position();
    IsMove = true;
    ResizeBorders();
    CaculOffset();
    // Keys and controllers touch down where a finger would hold this fighter still.
    if (engine::InputSystem* input = engine::Input::System()) {
        // The handler is stored in the input system and may be called after this component is
        // gone, so it holds a Ref and checks it instead of capturing a raw this.
        engine::Ref<PlayerMoving> self(this);
        input->SteerStart = [self]() -> std::optional<glm::vec2> {
            PlayerMoving* moving = self.Get();
            engine::Camera* camera = moving ? moving->_mainCamera.Get() : nullptr;
            if (!camera) return std::nullopt;
            glm::vec3 finger = moving->transform().Position();
            // Cancels the unit Update adds in direct mode: a fighter at y 3 gives a touch at y 2,
            // and so a destination of 3 again.
            if (Preference::Instance().DataGame.ModeControl != 1) finger.y -= DIRECT_ABOVE_FINGER;
            return glm::vec2(camera->WorldToScreenPoint(finger));
        };
    }
}

void PlayerMoving::ResizeBorders() {
    engine::Camera* camera = _mainCamera.Get();
    if (!camera) return;
    // The borders come from the fitted viewport: fit it first in case the camera's own start
    // has not run yet.
    if (auto* controller = camera->GetComponent<CameraController>()) controller->RescaleCamera();
    glm::vec3 bottomLeft = camera->ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
    glm::vec3 bottomRight = camera->ViewportToWorldPoint({1.0f, 0.0f, 0.0f});
    glm::vec3 topLeft = camera->ViewportToWorldPoint({0.0f, 1.0f, 0.0f});
    for (::Borders* b : {&Borders, &RealBorders}) {
        // Offsets point inwards on both sides: a left edge at -3 with offset 0.5 gives MinX -2.5,
        // a right edge at 3 gives MaxX 2.5.
        b->MinX = bottomLeft.x + b->MinXOffset;
        b->MinY = bottomLeft.y + b->MinYOffset;
        b->MaxX = bottomRight.x - b->MaxXOffset;
        b->MaxY = topLeft.y - b->MaxYOffset;
    }
}

glm::vec2 PlayerMoving::InputPossition() const {
    return engine::Input::PointerPosition();
}

glm::vec3 PlayerMoving::PointerWorld() const {
    engine::Camera* camera = _mainCamera.Get();
    glm::vec3 p = camera ? camera->ScreenToWorldPoint(glm::vec3(InputPossition(), 0.0f))
                         : engine::Input::PointerWorldPoint();
    p.z = 0.0f;
    return p;
}

void PlayerMoving::CaculOffset() {
    _offset = transform().Position() - PointerWorld();
}

bool PlayerMoving::IsPointerOverGameObject() {
    if (engine::EventSystem::PointerOverUi(-1)) return true;
    int touches = engine::Input::GetTouchCount();
    if (touches > 0 && engine::EventSystem::PointerOverUi(engine::Input::GetTouch(0).FingerId)) return true;
    return touches > 1;
}

void PlayerMoving::SetAnim(const std::string& animName) {
    engine::SkeletonAnimation* skeleton = Skeleton.Get();
    if (!skeleton) return;
    const engine::TrackEntry* current = skeleton->GetCurrent(0);
    const std::string* currentName = current && current->Animation ? &current->Animation->Name : nullptr;
    // Update asks for the same name frame after frame while steering; without this return the
    // animation would restart each time.
    if (currentName && !currentName->empty() && *currentName == animName) return;
    if (!skeleton->SetAnimation(0, animName, false)) {
        skeleton->ClearTracks();
        return;
    }
    // Rearmed only when a new animation starts, so "fly" waits for 0.35 s of nearly straight
    // flight after a turn.
    _timeAnim = ANIM_IDLE_DELAY;
}

void PlayerMoving::Update() {
    if (MatchContext* match = MatchContext::Current()) {
        if (match->GameStatus == MatchContext::Game_Status::GAMEOVER) {
            engine::Time::SetTimeScale(1.0f);
            return;
        }
        if (match->GameStatus == MatchContext::Game_Status::PAUSE) {
            // Set again each frame while paused. Leaving PAUSE does not raise the scale here.
            engine::Time::SetTimeScale(0.0f);
            return;
        }
    }
    if (!engine::Input::PointerHeld() || !IsMove || engine::Input::GetTouchCount() > 1) return;

    glm::vec3 pointer = PointerWorld();
    if (Preference::Instance().DataGame.ModeControl == 1)
        _destination = pointer + _offset;
    else
        _destination = pointer + glm::vec3(0.0f, DIRECT_ABOVE_FINGER, 0.0f);
    // std::clamp needs its upper bound to be no less than the lower one. If the offsets exceed the
    // view's width, the inner max pins the fighter to MinX; y works the same way.
    _destination.x = std::clamp(_destination.x, Borders.MinX, std::max(Borders.MinX, Borders.MaxX));
    _destination.y = std::clamp(_destination.y, Borders.MinY, std::max(Borders.MinY, Borders.MaxY));
    _destination.z = 0.0f;

    glm::vec3 position = transform().Position();
    float dx = _destination.x - position.x;
    if (dx > ANIM_THRESHOLD) {
        SetAnim("right");
    } else if (dx < -ANIM_THRESHOLD) {
        SetAnim("left");
    } else {
        _timeAnim -= engine::Time::deltaTime();
        if (_timeAnim <= 0.0f) SetAnim("fly");
    }

    // With _smooth at 0.5, a fighter at x 0 bound for 4 goes to 2, 3, then 3.5. Its own z is kept,
    // as _destination.z is zeroed.
    glm::vec2 xy = glm::mix(glm::vec2(position), glm::vec2(_destination), _smooth);
    transform().SetPosition({xy, position.z});
}
