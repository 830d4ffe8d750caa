#pragma once
// The short victory dialog of the play scene: the share of enemies destroyed, the score and
// the time count up; Next (shown after 2 s) returns to the main scene's victory screen.
#include "ui/Popup.h"

#include <vector>

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
} // namespace engine

class DialogVictory : public Popup {
    SKYVANE_COMPONENT(DialogVictory)
public:
    static constexpr float BUTTON_DELAY = 2.0f;
    static constexpr float CLOSE_DELAY = 0.5f;
    static constexpr float COUNT_TIME = 0.5f;

    engine::Ref<engine::Button> ButtonNext;
    engine::Ref<engine::GameObject> ButtonNext_Node;
    engine::Ref<engine::Image> ImageEff;
    engine::Ref<engine::Text> TextPercentDestroy, TextScore, TextTime;
    engine::Ref<engine::Image> ImageGirl;

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    void Show() override;
    void OnShowComplete() override;
    void ShowBtn();
    void OnNext();
    // Native advert away, banner back, an interstitial: the advert layout after a result.
    static void OnClose();

    // Enemies destroyed in percent (integer division; 0 without enemies).
    static int PercentDestroyed(int destroyed, int total);
    // The pilot of the fighter in play (or of the selected ship), or null.
    static engine::Sprite* PilotPortrait();
    // Result dialogs hide their Next button for 2 s: hides it now and shows it then.
    static void HoldButton(engine::GameObject* node);
    // Closing a result dialog: the native advert page after the third level, then 0.5 s
    // later the advert layout is restored.
    static void LeaveAdverts();

    // One sparkle drifting out of the portrait; when it is done it starts the next. Nothing in
    // the dialog starts the chain: a caller that wants sparkles calls this once.
    void CreateDot();

private:
    std::vector<engine::Ref<engine::Image>> _dots; // sparkles waiting to be used again
};
