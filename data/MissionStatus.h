#pragma once
// One of the nine missions of a stage: mission j belongs to mode j / 3 and has task j % 3.

enum class TaskType { LEVEL_COMPLETE = 0, KILL_ALL_ENEMY = 1, UNDAMAGED = 2 };

class MissionStatus {
public:
    MissionStatus() = default;
    explicit MissionStatus(int id) : Id(id), TaskType(static_cast<::TaskType>(((id % 3) + 3) % 3)) {}

    int Id = 0;
    ::TaskType TaskType = ::TaskType::LEVEL_COMPLETE;
    bool IsComplete = false;
};
