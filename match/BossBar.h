#pragma once
// The boss bar across the top of the play field, under the HUD's gauges: the boss's name, its
// hit points (a fill and a paler trail that follows it down) and one mark per part, lit while
// the part fights, dim while it waits to come out, dark once it fell. It finds the boss among
// the match's enemies by itself and takes over the boss's small in-field bar.
//
// It also gives the boss its presence on screen: while the warning banner is up the screen
// pulses red and rumbles; the boss's arrival jolts it; its death sequence rumbles and ends in
// a white flash over the whole field. Shakes go through the camera (off with the setting).
#include "engine/AssetRef.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <array>
#include <cstdint>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {
class CanvasGroup;
class Image;
class Sprite;
class Text;
} // namespace engine
class Boss;

class BossBar : public engine::Component {
    SKYVANE_COMPONENT(BossBar)
public:
    static constexpr int MAX_PARTS = 16;
    static constexpr float FADE_TIME = 0.35f;  // unscaled seconds, in and out
    static constexpr float TRAIL_SPEED = 0.5f; // of the whole bar a second
    static constexpr float WARN_PULSE = 0.5f;  // seconds a red pulse takes
    static constexpr float WARN_ALPHA = 0.32f; // the red at its strongest
    static constexpr float DEATH_FLASH_TIME = 0.9f;
    static constexpr float ARRIVAL_RUMBLE = 0.12f; // world units
    static constexpr float DEATH_RUMBLE = 0.22f;

    engine::Ref<engine::CanvasGroup> Group; // the bar, faded in while a boss is there
    engine::Ref<engine::Text> TextName;
    engine::Ref<engine::Image> ImageFill;  // Filled: the boss's hit points
    engine::Ref<engine::Image> ImageTrail; // Filled: follows the fill down a moment later
    std::vector<engine::Ref<engine::Image>> ImageParts;
    engine::AssetRef<engine::Sprite> SpritePartAlive, SpritePartWaiting, SpritePartDead;
    engine::Ref<engine::Image> ImageFlash; // over the whole play field, clear when idle
    glm::vec4 ColorWarning{1.0f, 0.12f, 0.08f, 1.0f};
    glm::vec4 ColorDeath{1.0f, 0.97f, 0.9f, 1.0f};

    // The warning banner went up for `seconds`: pulse the screen red and rumble.
    void Warn(float seconds);
    // The boss shown, or null.
    Boss* Shown() const;
    enum class PartState : uint8_t { NONE, ALIVE, WAITING, DEAD };
    PartState StateOfPart(int k) const { return k >= 0 && k < MAX_PARTS ? _states[k] : PartState::NONE; }
    float Fill() const;
    float FlashAlpha() const;

    void Start() override;
    void Update() override;
    void Visit(engine::FieldVisitor& v) override;

private:
    void Bind(Boss* boss);
    void UpdateParts(Boss& boss);
    void Flash(glm::vec4 color, float alpha, float seconds);
    void Rumble(float force, float seconds);

    engine::Ref<Boss> _boss;
    std::array<PartState, MAX_PARTS> _states{};
    float _shown = 0.0f;     // the group's alpha
    float _warnLeft = 0.0f;  // seconds of red pulsing left
    float _flashLeft = 0.0f; // seconds of the current flash left
    float _flashTime = 0.0f;
    float _flashAlpha = 0.0f;
    glm::vec4 _flashColor{1.0f};
    bool _dyingSeen = false;
};
