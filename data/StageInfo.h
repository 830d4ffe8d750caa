#pragma once
// Progress on one campaign stage: three modes times three missions.
#include "data/MissionStatus.h"

#include <vector>

class StageInfo {
public:
    static constexpr int MISSION_COUNT = 9;

    // A fresh, closed stage with nine open missions.
    StageInfo() : StageInfo(0) {}
    explicit StageInfo(int id);

    int Id = 0;
    std::vector<MissionStatus> MissionsStatus;
    bool IsOpen = false;
    int CurrentMode = 0;

    // Total stars needed before this stage opens (only the gate stages 10, 20, 30, 40 ask for any).
    int StarRequire() const;
};
