#pragma once
// The waiting blocker: opens over everything and closes itself after 7 s of game time (closing
// it earlier does not stop that timer).
#include "ui/Popup.h"

class DialogWait : public Popup {
    SKYVANE_COMPONENT(DialogWait)
public:
    static constexpr float WAIT_TIME = 7.0f;
    void Show() override;
};
