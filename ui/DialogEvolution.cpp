/*
 * Shows what a part gains from its next rank and carries out the evolution. Show fills the preview
 * and remembers the part with its upgrade card; the buttons wired in Start then act on that
 * remembered pair. Evolve lets UpgradeRules make the change, refreshes the card and opens the
 * reveal, while the offer button passes the same pair on to the instant evolution.
 */
#include "ui/DialogEvolution.h"

#include "app/GameController.h"
#include "data/Part.h"
#include "data/TextData.h"
#include "engine/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "rules/UpgradeRules.h"
#include "services/AnalyticsController.h"
#include "ui/DialogInstantEvolution.h"
#include "ui/DialogManager.h"
#include "ui/DialogNewDevice.h"
#include "ui/PartArt.h"
#include "ui/ProgressBar.h"
#include "ui/UpgradeItem.h"

SKYVANE_REGISTER_COMPONENT(DialogEvolution);

void DialogEvolution::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("PartOld", PartOld);
    v.Field("PartNew", PartNew);
    v.Field("PartTinyOld", PartTinyOld);
    v.Field("PartTinyNew", PartTinyNew);
    v.Field("ImagePowerCoreOld", ImagePowerCoreOld);
    v.Field("ImagePowerCoreNew", ImagePowerCoreNew);
    v.Field("TextOldPower", TextOldPower);
    v.Field("TextNewPower", TextNewPower);
    v.Field("TextRank", TextRank);
    v.Field("TextMorelevel", TextMorelevel);
    v.Field("TextSkill", TextSkill);
    v.Field("ImageSkill", ImageSkill);
    v.Field("ImageSkill2", ImageSkill2);
    v.Field("ImageMoreStars", ImageMoreStars);
    v.Field("ProgressBarPieces", ProgressBarPieces);
    v.Field("ImageIconPiece", ImageIconPiece);
    v.Field("ButtonUpgrade", ButtonUpgrade);
    v.Field("ButtonOffer", ButtonOffer);
    v.Field("ButtonBack", ButtonBack);
    v.Field("TextNeedMorePieces", TextNeedMorePieces);
}

void DialogEvolution::Start() {
    Popup::Start();
    // A second Start must not add the listeners again: one click would then run Evolve twice, and
    // with 80 pieces at rank 0 it could raise the part by two ranks.
    if (_bound) return;
    _bound = true;
    if (auto* b = ButtonBack.Get()) b->OnClick.AddListener([this] { Hide(); });
    if (auto* b = ButtonUpgrade.Get()) b->OnClick.AddListener([this] { Evolve(); });
    if (auto* b = ButtonOffer.Get())
        b->OnClick.AddListener([this] {
            // Part and card are copied before Hide, so the offer opens for the pair that was on
            // show whatever hiding does to this dialog.
            Part* part = _currentPart;
            UpgradeItem* card = _upgradeItem.Get();
            Hide();
            if (auto* analytics = GameController::AnalyticsController.Get())
                analytics->LogEvent("click_offer_evotution");
            if (auto* dialogs = GameController::DialogManager.Get())
                if (auto* offer = dialogs->DialogInstantEvolution()) offer->Show(part, card);
        });
}

void DialogEvolution::ShowPictures(const Part& part, engine::SkeletonGraphic* shipOld,
                                   engine::SkeletonGraphic* shipNew, engine::SkeletonGraphic* tinyOld,
                                   engine::SkeletonGraphic* tinyNew, engine::Image* coreOld,
                                   engine::Image* coreNew, engine::Image* piece) {
    PartArt* art = PartArt::Current();
    if (!art) return;
    // The old side shows the current rank and the new side one above it, capped at 2: rank 1 gives
    // 1 and 2, rank 2 gives 2 on both sides.
    const int rank = std::clamp(part.Rank, 0, 2);
    art->ShowPart(part, rank, shipOld, tinyOld, coreOld);
    art->ShowPart(part, std::min(rank + 1, 2), shipNew, tinyNew, coreNew);
    if (piece)
        if (engine::Sprite* s = art->GetPieceSprite(part)) piece->SetSprite(s);
}

void DialogEvolution::Show(Part* part, UpgradeItem* upgradeItem) {
    Popup::Show();
    _currentPart = part;
    _upgradeItem = upgradeItem;
    // Without a part the dialog is open but keeps its former contents, and Evolve does nothing.
    if (!part) return;
    const int rank = std::clamp(part->Rank, 0, 2);
    const int next = std::min(rank + 1, 2);
    if (PartArt* art = PartArt::Current()) {
        for (engine::Image* image : {ImageSkill.Get(), ImageSkill2.Get()})
            if (image)
                if (engine::Sprite* s = art->GetSkillSprite(*part, next)) image->SetSprite(s);
    }
    if (engine::Text* t = TextSkill.Get()) t->SetText(TextData::GetSkillDescription(*part, next));
    ShowPictures(*part, PartOld.Get(), PartNew.Get(), PartTinyOld.Get(), PartTinyNew.Get(),
                 ImagePowerCoreOld.Get(), ImagePowerCoreNew.Get(), ImageIconPiece.Get());
    const int power = UpgradeRules::Strength(*part);
    if (engine::Text* t = TextOldPower.Get()) t->SetText(std::to_string(power));
    // The preview is plain doubling, 150 shown as 300. It is not asked from the rules, so a change
    // to how a rank affects strength has to be repeated here.
    if (engine::Text* t = TextNewPower.Get()) t->SetText(std::to_string(2 * power));
    // A negative piece count is treated as 0, both on the bar and in the test for readiness below.
    const int pieces = std::max(0, part->Piece);
    if (ProgressBar* bar = ProgressBarPieces.Get()) bar->SetProgress(pieces, UpgradeRules::EVOLVE_PIECES);
    // The test is on the current rank, the label names the next one: rank 0 leads to S and 20 more
    // levels, rank 1 to SS and 10 more.
    if (engine::Text* t = TextRank.Get()) t->SetText(rank == 0 ? "S" : "SS");
    if (engine::Text* t = TextMorelevel.Get()) t->SetText(rank == 0 ? "+20" : "+10");
    for (size_t i = 0; i < ImageMoreStars.size(); ++i)
        if (engine::Image* star = ImageMoreStars[i].Get()) {
            // Rank S brings stars 3 and 4, rank SS star 5.
            const bool shown = rank == 0 ? i < 2 : i == 2;
            // The third star is switched through its parent when it has one, so anything else
            // under that parent appears and disappears with it.
            engine::GameObject& g = i == 2 && star->transform().Parent()
                                        ? star->transform().Parent()->gameObject()
                                        : star->gameObject();
            g.SetActive(shown);
            if (i < 2) star->gameObject().SetActive(shown);
        }
    // Exactly 40 pieces are enough: at 39 the button is grey and the offer and the note show, at
    // 40 both go away. The upgrade listener stays attached either way, and Evolve relies on the
    // outcome of EvolvePart to refuse.
    const bool ready = pieces >= UpgradeRules::EVOLVE_PIECES;
    if (engine::Button* b = ButtonUpgrade.Get())
        if (auto* image = b->gameObject().GetComponent<engine::Image>()) image->Grey = !ready;
    if (auto* b = ButtonOffer.Get()) b->gameObject().SetActive(!ready);
    if (engine::GameObject* note = TextNeedMorePieces.Get()) note->SetActive(!ready);
}

void DialogEvolution::Evolve() {
    Part* part = _currentPart;
    // EvolvePart both applies the evolution and reports the result, so it runs before Hide: on any
    // outcome but EVOLVED the dialog stays open.
    if (!part || UpgradeRules::EvolvePart(*part).Result != UpgradeRules::Outcome::EVOLVED) return;
    Hide();
    UpgradeItem* card = _upgradeItem.Get();
    // The card is refreshed once the rank has changed and before the reveal opens. If the card is
    // gone, the reveal gets a null icon transform.
    if (card) card->RefeshInfo();
    if (auto* dialogs = GameController::DialogManager.Get())
        if (auto* reveal = dialogs->DialogNewDevice())
            reveal->Show(*part, card ? card->GetIconTransform() : nullptr);
}
