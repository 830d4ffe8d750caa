#pragma once
// Evolution without the pieces: the offer product after a rewarded video.
#include "ui/Popup.h"

namespace engine {
class Button;
class Image;
class SkeletonGraphic;
} // namespace engine
class Part;
class UpgradeItem;

class DialogInstantEvolution : public Popup {
    SKYVANE_COMPONENT(DialogInstantEvolution)
public:
    engine::Ref<engine::SkeletonGraphic> PartOld, PartNew, PartTinyOld, PartTinyNew;
    engine::Ref<engine::Image> ImagePowerCoreOld, ImagePowerCoreNew, ImageIconPiece;
    engine::Ref<engine::Button> ButtonBack, ButtonPurchase;

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    using Popup::Show;
    void Show(Part* part, UpgradeItem* upgradeItem);
    // Buys the offer product for the part on show (after the rewarded video).
    void BuyOffer();
    // After the offer is granted (the rank is raised by the grant): close, refresh the card, reveal.
    void OnPurchaseSuccess();

private:
    Part* _currentPart = nullptr;
    engine::Ref<UpgradeItem> _upgradeItem;
    bool _bound = false;
};
