#pragma once
// After the fighter falls: revive by watching an advert or for 10 gems, or decline. Declining
// a campaign stage goes straight to the defeat screen; in endless mode it ends the match with
// the game-over dialog.
#include "ui/Popup.h"

namespace engine {
class Button;
class Image;
} // namespace engine

class DialogSecondChance : public Popup {
    SKYVANE_COMPONENT(DialogSecondChance)
public:
    static constexpr int PRICE_GEMS = 10;

    engine::Ref<engine::Button> ButtonNo, ButtonYes, ButtonGem;
    engine::Ref<engine::Image> ImageGirl;

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    void Show() override;
    void OnYes();
    void OnGem();
    void OnNo();

private:
    void Revive();
};
