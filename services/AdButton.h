#pragma once
// A button that offers an advert. An advert is always treated as ready, so the button is
// always usable: the spinner `Load` stays hidden and `Icon` shown. The spinner still turns
// (a full turn clockwise every 2 s, from the first activation on) so that a build with a real
// advert network only has to show it while an advert loads.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"

class AdButton : public engine::Component {
    SKYVANE_COMPONENT(AdButton)
public:
    static constexpr float SPIN_SECONDS = 2.0f;    // per turn
    static constexpr float SPIN_DEGREES = -360.0f; // clockwise

    engine::Ref<engine::Button> Button;
    engine::Ref<engine::GameObject> Load; // spinner image
    engine::Ref<engine::GameObject> Icon;

    void Visit(engine::FieldVisitor& v) override {
        v.Field("Button", Button);
        v.Field("Load", Load);
        v.Field("Icon", Icon);
    }

    void OnEnable() override;
    void Update() override;

private:
    bool _spinStarted = false;
};
