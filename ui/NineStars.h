#pragma once
// The nine stars of a stage: row r (images 3r..3r+2) shows the stars of mode r (normal, hard,
// hell). With AutoHideRow3 the hell row shows only once the stage has a hard-mode star.
#include "app/BaseController.h"
#include "engine/AssetRef.h"
#include "engine/Sprite.h"

#include <vector>

namespace engine {
class Image;
}
class StageInfo;

class NineStars : public BaseController {
    SKYVANE_COMPONENT(NineStars)
public:
    static constexpr int STAR_COUNT = 9;

    engine::AssetRef<engine::Sprite> SpriteStarY;  // earned
    engine::AssetRef<engine::Sprite> SpriteStarB;  // empty
    std::vector<engine::Ref<engine::Image>> Stars; // collected from the children when created
    bool AutoHideRow3 = true;

    void Visit(engine::FieldVisitor& v) override;
    void Awake() override;
    // Nothing without a stage.
    void SetInfo(const StageInfo* info);
    // Stars shown earned, by row (for tests and the map's reader).
    int EarnedInRow(int row) const;
    bool RowVisible(int row) const;
};
