#pragma once
// What the home screens ask of the tutorial pointer (TutorialController, which the match's
// screens own): point at one button, with a line or none.
#include <string>

namespace engine {
class Button;
}

class TutorialHand {
public:
    virtual ~TutorialHand() = default;
    virtual void ShowTutorial(engine::Button* focusButton, const std::string& text, bool isGirlTalk) = 0;
};
