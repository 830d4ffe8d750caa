#pragma once
// The celebration of a new or evolved part: the ship (built before the player's eyes), wing
// ship or power core pops up in the middle of the screen among twinkling stars, then flies to
// its icon on the upgrade page, or the dialog simply closes when that page is not on screen.
#include "engine/AssetRef.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "ui/Popup.h"

namespace engine {
class Image;
class SkeletonGraphic;
class Transform;
} // namespace engine
class Part;

class DialogNewDevice : public Popup {
    SKYVANE_COMPONENT(DialogNewDevice)
public:
    static constexpr float START_DELAY = 0.25f;
    static constexpr float POP_TIME = 0.25f;
    static constexpr float CONSTRUCT_TIME = 2.1f;
    static constexpr float IDLE_TIME = 0.5f;
    static constexpr float HOLD_TIME = 2.0f; // wing ships and power cores
    static constexpr float FADE_TIME = 0.2f;
    static constexpr float FLY_TIME = 0.3f;
    static constexpr int STAR_COUNT = 10;

    engine::AssetRef<engine::Sprite> SpriteStar;
    engine::Ref<engine::Image> GlowImage;
    engine::Ref<engine::SkeletonGraphic> SkeletonGraphicIcon, PartTiny;
    engine::Ref<engine::Image> ImagePowerCore;
    engine::Ref<engine::GameObject> TextSuccess;

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    using Popup::Show;
    // `goTarget`: the part's icon on the upgrade page; absent or not on screen, the dialog
    // closes where it is.
    void Show(const Part& part, engine::Transform* goTarget);

private:
    void Close(engine::Transform* goTarget, engine::Transform* view);
    void StartStars();
    engine::Sequence _tween;
    engine::Ref<engine::Transform> _target;
    bool _starsStarted = false;
};
