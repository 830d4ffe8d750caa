#pragma once
// The end of an endless match: the match's coins are paid here (doubled by the coin booster),
// the kills, coins and time count up, and Next returns to the endless start screen.
#include "ui/Popup.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

class DialogGameOver : public Popup {
    SKYVANE_COMPONENT(DialogGameOver)
public:
    engine::Ref<engine::Button> ButtonNext;
    engine::Ref<engine::GameObject> ButtonNext_Node;
    engine::Ref<engine::Text> TextDestroy, TextCoin, TextTime;
    engine::Ref<engine::Image> ImageGirl;
    engine::Ref<engine::GameObject> TextX2;

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    void Show() override;
    void OnShowComplete() override;
    void ShowBtn();
    void OnNext();
};
