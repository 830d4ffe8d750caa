/*
 * Thanks the player for a purchase and hands over the daily gift. DialogPurchaseSuccess only
 * displays the amounts it is given and keeps the id, which OnOk later uses to choose the coin
 * effect or the gift dialog. That second dialog adds its gems as it opens, so its claim button
 * just plays the effect and closes.
 */
#include "ui/DialogPurchaseSuccess.h"

#include "app/AudioController.h"
#include "app/GameController.h"
#include "data/DataManager.h"
#include "data/FormatUtil.h"
#include "data/Grant.h"
#include "data/TextData.h"
#include "engine/ComponentRegistry.h"
#include "ui/DialogManager.h"
#include <fmt/format.h>

SKYVANE_REGISTER_COMPONENT(DialogPurchaseSuccess);
SKYVANE_REGISTER_COMPONENT(DialogDailyPremium);

void DialogPurchaseSuccess::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("ButtonOk", ButtonOk);
    v.Field("ImagePackageIcon", ImagePackageIcon);
    v.Field("TextValue", TextValue);
    v.Field("TextVipPoint", TextVipPoint);
    v.Field("GoCoin", GoCoin);
    v.Field("IconPackage", IconPackage);
}

void DialogPurchaseSuccess::Start() {
    Popup::Start();
    shop::Wire(ButtonOk, this, [](DialogPurchaseSuccess& d) { d.OnOk(); });
}

void DialogPurchaseSuccess::Show(int value, int vp, int id) {
    Popup::Show();
    if (auto* audio = GameController::AudioController.Get()) audio->PlayOneShot("Audios/Effect/reward");
    shop::SetText(TextValue, fmt::format("+{}", FormatUtil::FormatMoneyDetail(value)));
    shop::SetText(TextVipPoint, fmt::format("+{} VIP POINT", vp));
    shop::SetSprite(ImagePackageIcon, shop::At(IconPackage, id));
    _id = id;
    shop::Show(GoCoin, id == STARTER_ICON);
}

void DialogPurchaseSuccess::OnOk() {
    Hide();
    auto* dialogs = GameController::DialogManager.Get();
    if (!dialogs) return;
    dialogs->StartGemEffect(shop::PositionOf(ButtonOk));
    // Id 0 leads on to the first daily gift: the flag is cleared, then opening the gift with day 1
    // adds the 400 gems. Without a dialog manager the method has already returned and neither
    // happens.
    if (_id == 0) {
        DataManager::Instance().IsDailyPremium = false;
        if (DialogDailyPremium* gift = dialogs->DialogDailyPremium()) gift->Show(1);
    }
    if (_id == STARTER_ICON) dialogs->StartCoinEffect(shop::PositionOf(ButtonOk));
}

void DialogDailyPremium::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("TextDay", TextDay);
    v.Field("ButtonClaim", ButtonClaim);
}

void DialogDailyPremium::Start() {
    Popup::Start();
    shop::Wire(ButtonClaim, this, [](DialogDailyPremium& d) {
        if (auto* dialogs = GameController::DialogManager.Get())
            dialogs->StartGemEffect(shop::PositionOf(d.ButtonClaim));
        d.Hide();
    });
}

void DialogDailyPremium::Show(int day) {
    // Each call pays 400 gems whatever the day, so call it once per gift due; the claim button
    // pays nothing more.
    AddSaturated(shop::Player().Gem, GEMS);
    shop::SetText(TextDay, TextData::Format(TextData::DAY, day));
    Popup::Show();
}
