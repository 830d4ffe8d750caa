/*
 * Collects the star images below its object and paints them from a stage's star counts. SetInfo
 * fills them by position, so the order of the children decides which star is which. The two
 * readers judge by the sprites and active flags it left, not by the stage data.
 */
#include "ui/NineStars.h"

#include "data/DataManager.h"
#include "data/StageInfo.h"
#include "engine/ComponentRegistry.h"
#include "engine/ui/Image.h"

SKYVANE_REGISTER_COMPONENT(NineStars);

void NineStars::Visit(engine::FieldVisitor& v) {
    v.Field("SpriteStarY", SpriteStarY);
    v.Field("SpriteStarB", SpriteStarB);
    v.Field("AutoHideRow3", AutoHideRow3);
}

void NineStars::Awake() {
    Stars.clear();
    std::vector<engine::Image*> images;
    gameObject().GetComponentsInChildren(images, true);
    // An image on this object itself is skipped, or it would take a slot and shift the stars after
    // it.
    for (engine::Image* image : images)
        if (&image->gameObject() != &gameObject() && Stars.size() < STAR_COUNT) Stars.emplace_back(image);
}

void NineStars::SetInfo(const StageInfo* info) {
    if (!info) return;
    if (Stars.empty()) Awake();
    const std::array<int, 3> stars = DataManager::Instance().StarOfStage(info->Id);
    for (size_t i = 0; i < Stars.size(); ++i) {
        engine::Image* image = Stars[i].Get();
        if (!image) continue;
        const size_t row = i / 3, col = i % 3;
        // Image 5 is row 1, col 2, so it is earned only with three stars in mode 1.
        const bool earned = row < stars.size() && static_cast<int>(col) < stars[row];
        image->SetSprite(earned ? SpriteStarY.Get() : SpriteStarB.Get());
    }
    if (AutoHideRow3 && Stars.size() >= STAR_COUNT) {
        engine::Image* firstHard = Stars[3].Get();
        // Reads what the loop above just painted, so it must follow it. The last check keeps the
        // row hidden when SpriteStarY is unset, where null would equal null.
        const bool show = firstHard && firstHard->GetSprite() == SpriteStarY.Get() && SpriteStarY.Get();
        for (size_t i = 6; i < STAR_COUNT; ++i)
            if (engine::Image* image = Stars[i].Get()) image->gameObject().SetActive(show);
    }
}

int NineStars::EarnedInRow(int row) const {
    int n = 0;
    for (int i = row * 3; i < row * 3 + 3 && i < static_cast<int>(Stars.size()); ++i)
        if (engine::Image* image = Stars[static_cast<size_t>(i)].Get();
            image && image->GetSprite() == SpriteStarY.Get())
            ++n;
    return n;
}

bool NineStars::RowVisible(int row) const {
    const size_t i = static_cast<size_t>(row) * 3;
    engine::Image* image = i < Stars.size() ? Stars[i].Get() : nullptr;
    return image && image->gameObject().ActiveSelf();
}
