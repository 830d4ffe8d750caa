/*
 * Sells the next rank of a part without asking for pieces. A click on the purchase button plays a
 * rewarded video, a finished video leads to BuyOffer, and a successful purchase leads to
 * OnPurchaseSuccess, which closes the dialog and starts the reveal. The part and card given to
 * Show are kept for these later steps.
 */
#include "ui/DialogInstantEvolution.h"

#include "app/GameController.h"
#include "data/DataManager.h"
#include "data/Part.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkeletonGraphic.h"
#include "services/PurchaseController.h"
#include "services/QelAdManager.h"
#include "ui/DialogEvolution.h"
#include "ui/DialogManager.h"
#include "ui/DialogNewDevice.h"
#include "ui/UpgradeItem.h"

SKYVANE_REGISTER_COMPONENT(DialogInstantEvolution);

void DialogInstantEvolution::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("PartOld", PartOld);
    v.Field("PartNew", PartNew);
    v.Field("PartTinyOld", PartTinyOld);
    v.Field("PartTinyNew", PartTinyNew);
    v.Field("ImagePowerCoreOld", ImagePowerCoreOld);
    v.Field("ImagePowerCoreNew", ImagePowerCoreNew);
    v.Field("ImageIconPiece", ImageIconPiece);
    v.Field("ButtonBack", ButtonBack);
    v.Field("ButtonPurchase", ButtonPurchase);
}

void DialogInstantEvolution::Start() {
    Popup::Start();
    // Without this guard a second Start would add another listener, and one click would ask for
    // two videos.
    if (_bound) return;
    _bound = true;
    if (auto* b = ButtonBack.Get()) b->OnClick.AddListener([this] { Hide(); });
    if (auto* b = ButtonPurchase.Get())
        b->OnClick.AddListener([this] {
            // The result arrives through a callback, when the dialog may no longer exist, so the
            // callback holds a Ref and checks it before use.
            engine::Ref<DialogInstantEvolution> self(this);
            QelAdManager::Instance().ShowRewardVideo([self](QelShowResult result) {
                DialogInstantEvolution* dialog = self.Get();
                // Any result other than Finished ends here, with nothing bought.
                if (!dialog || result != QelShowResult::Finished) return;
                dialog->BuyOffer();
            });
        });
}

void DialogInstantEvolution::Show(Part* part, UpgradeItem* upgradeItem) {
    Popup::Show();
    _currentPart = part;
    _upgradeItem = upgradeItem;
    if (part)
        DialogEvolution::ShowPictures(*part, PartOld.Get(), PartNew.Get(), PartTinyOld.Get(),
                                      PartTinyNew.Get(), ImagePowerCoreOld.Get(), ImagePowerCoreNew.Get(),
                                      ImageIconPiece.Get());
}

void DialogInstantEvolution::BuyOffer() {
    Part* part = _currentPart;
    if (!part) return;
    if (part->Rank >= 2) {
        engine::Log::Warning("instant evolution of part {} {} at the top rank: the offer is not sold",
                             part->Type, part->Id);
        Hide();
        return;
    }
    // The grant raises the offer part's rank (and pays the gems and coins); the dialog only shows it.
    DataManager::Instance().CurrentOfferPart = part;
    // The offer part must be set before this call, because the grant raises the rank of that part.
    // A false result leaves the dialog open.
    if (PurchaseController::BuyProduct(PurchaseController::OfferPackage)) OnPurchaseSuccess();
}

void DialogInstantEvolution::OnPurchaseSuccess() {
    Part* part = _currentPart;
    if (!part) return;
    Hide();
    UpgradeItem* card = _upgradeItem.Get();
    // The rank is already raised here. Adding one in this method as well would take a part from
    // rank 0 to 2.
    if (card) card->RefeshInfo();
    if (auto* dialogs = GameController::DialogManager.Get())
        if (auto* reveal = dialogs->DialogNewDevice())
            reveal->Show(*part, card ? card->GetIconTransform() : nullptr);
}
