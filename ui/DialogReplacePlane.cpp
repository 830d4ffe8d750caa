/*
 * Fills a confirmation popup with a part, a price and a callback, and runs the callback when the
 * player agrees. Show stores the callback and picks which of the two agreeing buttons is visible;
 * both lead to Confirm, which runs it and then closes the popup. No gems are taken here: the price
 * is only text, so charging is left to the callback.
 */
#include "ui/DialogReplacePlane.h"

#include "app/GameController.h"
#include "data/FormatUtil.h"
#include "data/Part.h"
#include "data/Preference.h"
#include "engine/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "services/AnalyticsController.h"
#include "ui/PartArt.h"

SKYVANE_REGISTER_COMPONENT(DialogReplacePlane);

void DialogReplacePlane::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("ImageIcon", ImageIcon);
    v.Field("ButtonCancel", ButtonCancel);
    v.Field("ButtonOk", ButtonOk);
    v.Field("ButtonFree", ButtonFree);
    v.Field("SkeletonGraphicShip", SkeletonGraphicShip);
    v.Field("SkeletonGraphicTiny", SkeletonGraphicTiny);
    v.Field("TextPrice", TextPrice);
}

void DialogReplacePlane::Start() {
    Popup::Start();
    // A repeated Start must not add the listeners twice, or one click would run the callback
    // twice.
    if (_bound) return;
    _bound = true;
    if (auto* b = ButtonOk.Get()) b->OnClick.AddListener([this] { Confirm(); });
    if (auto* b = ButtonFree.Get()) b->OnClick.AddListener([this] { Confirm(); });
    if (auto* b = ButtonCancel.Get()) b->OnClick.AddListener([this] { Hide(); });
}

void DialogReplacePlane::Show(const Part* part, ScreenManager::CallBack callBack, int price) {
    Popup::Show();
    _callBack = std::move(callBack);
    if (part)
        if (PartArt* art = PartArt::Current())
            art->ShowPart(*part, part->Rank, SkeletonGraphicShip.Get(), SkeletonGraphicTiny.Get(),
                          ImageIcon.Get());
    // The premium flag shows one agreeing button and hides the other; the price text is filled in
    // either case.
    const bool premium = Preference::Instance().DataGame.IsPremium;
    if (auto* b = ButtonFree.Get()) b->gameObject().SetActive(premium);
    if (auto* b = ButtonOk.Get()) b->gameObject().SetActive(!premium);
    if (engine::Text* t = TextPrice.Get()) t->SetText(FormatUtil::FormatMoneyDetail(price));
}

void DialogReplacePlane::Confirm() {
    ScreenManager::CallBack callBack = _callBack; // a copy: the callback may show this dialog again
    if (callBack) callBack();
    Hide();
    if (auto* analytics = GameController::AnalyticsController.Get()) analytics->LogEvent("set_defaul_part");
}
