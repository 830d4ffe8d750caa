#pragma once
// Evolution of a part by one rank for 40 pieces: the part before and after, the strength
// doubling, the rank's new skill and the raised level cap. Short of pieces, the offer of an
// instant evolution.
#include "ui/Popup.h"

#include <vector>

namespace engine {
class Button;
class Image;
class SkeletonGraphic;
class Text;
} // namespace engine
class Part;
class ProgressBar;
class UpgradeItem;

class DialogEvolution : public Popup {
    SKYVANE_COMPONENT(DialogEvolution)
public:
    engine::Ref<engine::SkeletonGraphic> PartOld, PartNew, PartTinyOld, PartTinyNew;
    engine::Ref<engine::Image> ImagePowerCoreOld, ImagePowerCoreNew;
    engine::Ref<engine::Text> TextOldPower, TextNewPower, TextRank, TextMorelevel, TextSkill;
    engine::Ref<engine::Image> ImageSkill, ImageSkill2;
    std::vector<engine::Ref<engine::Image>> ImageMoreStars; // three
    engine::Ref<::ProgressBar> ProgressBarPieces;
    engine::Ref<engine::Image> ImageIconPiece;
    engine::Ref<engine::Button> ButtonUpgrade, ButtonOffer, ButtonBack;
    engine::Ref<engine::GameObject> TextNeedMorePieces;

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    using Popup::Show;
    void Show(Part* part, UpgradeItem* upgradeItem);
    // Spends 40 pieces for one rank; does nothing with fewer pieces or at the top rank.
    void Evolve();

    // The old and new pictures of a part and its piece icon (shared with the instant evolution).
    static void ShowPictures(const Part& part, engine::SkeletonGraphic* shipOld,
                             engine::SkeletonGraphic* shipNew, engine::SkeletonGraphic* tinyOld,
                             engine::SkeletonGraphic* tinyNew, engine::Image* coreOld, engine::Image* coreNew,
                             engine::Image* piece);

private:
    Part* _currentPart = nullptr;
    engine::Ref<UpgradeItem> _upgradeItem;
    bool _bound = false;
};
