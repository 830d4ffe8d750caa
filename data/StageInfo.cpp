/*
 * Builds a stage with one MissionStatus for each index 0 to 8, and gives the star total its gate
 * asks for.
 */
#include "data/StageInfo.h"

StageInfo::StageInfo(int id) : Id(id) {
    MissionsStatus.reserve(MISSION_COUNT);
    for (int j = 0; j < MISSION_COUNT; ++j)
        MissionsStatus.emplace_back(j);
}

int StageInfo::StarRequire() const {
    switch (Id) {
    case 10:
        return 20;
    case 20:
        return 50;
    case 30:
        return 80;
    case 40:
        return 120;
    default:
        return 0;
    }
}
