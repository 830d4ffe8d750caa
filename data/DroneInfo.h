/*
 * A drone's id, level and unlock flag; both constructors leave Level at 0.
 */
#pragma once

class DroneInfo {
public:
    DroneInfo() = default;
    DroneInfo(int id, bool isUnlock) : Id(id), IsUnlock(isUnlock) {}

    int Id = 0;
    int Level = 0;
    bool IsUnlock = false;
};
