#pragma once
// A star flying to its slot on a result screen: it appears at the centre of the dialog layer,
// jumps aside, fades in, grows to the slot's size and flies into it spinning, then the slot
// shows again and the star goes.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
} // namespace engine

class StarEffect : public engine::Component {
    SKYVANE_COMPONENT(StarEffect)
public:
    static constexpr const char* SOUND = "Audios/Effect/star";
    engine::Ref<engine::Image> ImageStar;

    // Flies to `target` after `delay` seconds; the target is hidden meanwhile.
    void Show(engine::RectTransform* target, float delay);
    // A star made from `prefab` in the dialog layer, flying to `target`.
    static void Fly(const engine::GameObject* prefab, engine::RectTransform* target, float delay);

    void Awake() override;
    void Visit(engine::FieldVisitor& v) override;
};
