#pragma once
// One stage node of the map: its button, the stage picture (and boss mark on boss stages),
// its nine stars and the spot where the focus ship sits on it. Locked nodes are greyed.
#include "app/BaseController.h"

namespace engine {
class Button;
class Image;
class Transform;
} // namespace engine
class NineStars;
class StageInfo;

class MissionPoint : public BaseController {
    SKYVANE_COMPONENT(MissionPoint)
public:
    int Id = 0; // stage index
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Transform> ShipTranform;
    engine::Ref<engine::GameObject> GoValue; // shown on open nodes
    engine::Ref<engine::Image> ImageMission;
    engine::Ref<engine::Image> ImageBoss; // may be absent
    engine::Ref<::NineStars> NineStars;
    bool IsLock = true;

    void Visit(engine::FieldVisitor& v) override;
    // `info` null: a node without a stage record (locked, stars untouched).
    void SetInfo(const StageInfo* info);
    void SetFocus(bool focus);
};
