#pragma once
// One-time hint flags: each starts true and is cleared once its hint has been shown.

class TutorialInfo {
public:
    bool FirstPowerUp = true;
    bool FirstDamaged = true;
    bool FirstPart = true;
    bool FirstUpgrade = true;
    bool FirstChangePart = true;
};
