/*
 * Shows one booster's stock and records whether the player has picked it. Click reads the stock
 * from the player profile and either toggles the pick or opens the buying dialog. SetFocus stores
 * the pick in the shared ListBoosters under Id, and SetNumber switches between the plus mark and
 * the count badge. After a purchase the dialog's callback raises the stored count first and then
 * runs both, so the display follows the profile.
 */
#include "ui/BoosterItem.h"

#include "app/GameController.h"
#include "data/DataManager.h"
#include "data/Preference.h"
#include "data/TextData.h"
#include "engine/ComponentRegistry.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/DialogBuyBooster.h"
#include "ui/DialogManager.h"

SKYVANE_REGISTER_COMPONENT(BoosterItem);

void BoosterItem::Visit(engine::FieldVisitor& v) {
    v.Field("Button", Button);
    v.Field("ImageFocus", ImageFocus);
    v.Field("ImageBlur", ImageBlur);
    v.Field("ImagePlus", ImagePlus);
    v.Field("ImageIcon", ImageIcon);
    v.Field("TextNum", TextNum);
    v.Field("ImageNum", ImageNum);
    v.Field("Id", Id);
}

void BoosterItem::SetNumber(int number) {
    num = number;
    if (engine::Image* i = ImagePlus.Get()) i->gameObject().SetActive(number == 0);
    if (engine::Image* i = ImageBlur.Get()) i->gameObject().SetActive(number == 0);
    if (engine::Text* t = TextNum.Get()) {
        t->gameObject().SetActive(number > 0);
        t->SetText(std::to_string(number));
    }
    // No count, no badge: an empty badge reads as a broken counter.
    if (engine::Image* badge = ImageNum.Get()) badge->gameObject().SetActive(number > 0);
}

void BoosterItem::SetFocus(bool isFocus) {
    auto& chosen = DataManager::Instance().ListBoosters;
    if (Id >= 0 && static_cast<size_t>(Id) < chosen.size()) chosen[static_cast<size_t>(Id)] = isFocus;
    if (engine::Image* i = ImageFocus.Get()) i->gameObject().SetActive(isFocus);
    engine::Transform* t = Button.Get() ? &Button.Get()->transform() : &transform();
    // Drops a scale still running from an earlier press, so that two tweens don't pull the button
    // to different sizes.
    engine::Tweens::Kill(t->gameObject());
    engine::Tweens::Scale(*t, isFocus ? 1.0f : UNFOCUS_SCALE, 0.15f);
}

// The focus image's active flag is the state itself; Click inverts it to toggle.
bool BoosterItem::IsFocus() const {
    engine::Image* i = ImageFocus.Get();
    return i && i->gameObject().ActiveSelf();
}

void BoosterItem::Click(const std::function<void(int)>& describe) {
    std::vector<int>& stock = Preference::Instance().DataGame.PlayerProfile.NumBoosters;
    if (Id < 0 || static_cast<size_t>(Id) >= stock.size()) return;
    if (stock[static_cast<size_t>(Id)] != 0) {
        if (describe) describe(Id);
        SetFocus(!IsFocus());
        return;
    }
    DialogManager* dialogs = GameController::DialogManager.Get();
    DialogBuyBooster* dialog = dialogs ? dialogs->DialogBuyBooster() : nullptr;
    if (!dialog) return;
    // The callback runs later, when the item may be gone. It then gets null and returns before
    // Purchase, so nothing is charged.
    engine::Ref<BoosterItem> self(this);
    engine::Image* icon = ImageIcon.Get();
    dialog->Show(icon ? icon->GetSprite() : nullptr, std::string(TextData::At(TextData::BOOSTER_DES, Id)),
                 [self] {
                     BoosterItem* item = self.Get();
                     if (!item || !GameController::Purchase(true, PRICE)) return;
                     // Looked up afresh at purchase time instead of keeping the reference from the
                     // press.
                     std::vector<int>& counts = Preference::Instance().DataGame.PlayerProfile.NumBoosters;
                     if (item->Id < 0 || static_cast<size_t>(item->Id) >= counts.size()) return;
                     counts[static_cast<size_t>(item->Id)] += PACK;
                     item->SetNumber(counts[static_cast<size_t>(item->Id)]);
                     item->SetFocus(true);
                 });
}
