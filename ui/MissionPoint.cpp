/*
 * Gives a map node its locked or open look from a stage record and bobs the picture of the node in
 * focus.
 */
#include "ui/MissionPoint.h"

#include "data/StageInfo.h"
#include "engine/ComponentRegistry.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/NineStars.h"

SKYVANE_REGISTER_COMPONENT(MissionPoint);

void MissionPoint::Visit(engine::FieldVisitor& v) {
    v.Field("Id", Id);
    v.Field("Button", Button);
    v.Field("ShipTranform", ShipTranform);
    v.Field("GoValue", GoValue);
    v.Field("ImageMission", ImageMission);
    v.Field("ImageBoss", ImageBoss);
    v.Field("NineStars", NineStars);
    v.Field("IsLock", IsLock);
}

void MissionPoint::SetInfo(const StageInfo* info) {
    // A missing record and a closed stage look alike: greyed, with GoValue hidden.
    const bool open = info && info->IsOpen;
    if (engine::GameObject* value = GoValue.Get()) value->SetActive(open);
    IsLock = !open;
    if (engine::Image* image = ImageMission.Get()) image->Grey = IsLock;
    if (engine::Image* boss = ImageBoss.Get()) boss->Grey = IsLock;
    if (info)
        if (::NineStars* stars = NineStars.Get()) stars->SetInfo(info);
}

void MissionPoint::SetFocus(bool focus) {
    engine::Image* image = ImageMission.Get();
    if (!image) return;
    engine::Transform& t = image->transform();
    // The bob loops forever, so it is killed before the reset, or it would keep moving a node that
    // lost focus. Zeroing the position lets a new bob start from the same spot.
    engine::Tweens::Kill(t.gameObject());
    t.SetLocalPosition(glm::vec3(0.0f));
    if (focus) engine::Tweens::LocalMoveY(t, 20.0f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
}
