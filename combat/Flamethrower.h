#pragma once
// A flame under an enemy part that bursts out with each volley of the part's gun: the part
// flashes white, a second later the flame shows for 3 s and burns the fighter while it stays in
// it, at most once every 0.5 s.
//
// Hidden means drawn by nobody and touching nothing: the flame's renderers and triggers are
// switched off while the component itself keeps its clock, so a volley allocates nothing.
#include "engine/Component.h"
#include "engine/Ref.h"

#include <vector>

namespace engine {
class Collider2D;
class Renderer;
class SpriteRenderer;
} // namespace engine
class MainPart;

class Flamethrower : public engine::Component {
    SKYVANE_COMPONENT(Flamethrower)
public:
    static constexpr float SHOW_AFTER = 1.0f;   // after the volley starts
    static constexpr float BURN_TIME = 3.0f;    // shown this long
    static constexpr float HIT_COOLDOWN = 0.5f; // between two burns of the fighter
    static constexpr float FLASH_STEP = 0.15f;  // one fade of the part's flash ...
    static constexpr int FLASH_STEPS = 6;       // ... this many times, there and back
    static constexpr float FLASH_ALPHA = 0.2f;

    engine::Ref<::MainPart> MainPart; // the part it belongs to; the part above it when unset
    float _time = 0;                  // the burn cooldown

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

    // Hooked as the ShootCallBack of the part's gun: the start of a burst.
    void Appear();
    bool IsBurning() const { return _shown; }

    void Visit(engine::FieldVisitor& v) override;

private:
    void Show(bool show);
    void Flash(float alpha);
    void Burn(engine::Collider2D& other);

    std::vector<engine::Ref<engine::Renderer>> _renderers; // the flame's pictures
    std::vector<engine::Ref<engine::Collider2D>> _triggers;
    bool _shown = true;
    double _showAt = -1;  // the pending burst shows then; -1: none
    double _hideAt = -1;  // the shown burst ends then; -1: none
    double _flashAt = -1; // the part's flash started then; -1: none
};
