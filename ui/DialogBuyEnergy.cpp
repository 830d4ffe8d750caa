/*
 * Sells a full energy bar for gems and trades the banner advert for a native one around the offer.
 * Start makes that trade and wires the three buttons; closing, buying and going to premium all
 * hide the dialog and pass through OnClose, which trades the adverts back. Buying then goes on to
 * charge the gems, fill the energy and play the reward burst.
 */
#include "ui/DialogBuyEnergy.h"

#include "app/GameController.h"
#include "data/DataManager.h"
#include "data/Preference.h"
#include "engine/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "services/QelAdManager.h"
#include "ui/DialogManager.h"
#include "ui/DialogPremium.h"
#include "ui/Later.h"

SKYVANE_REGISTER_COMPONENT(DialogBuyEnergy);

void DialogBuyEnergy::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("ButtonClose", ButtonClose);
    v.Field("ButtonNext_Node", ButtonNext_Node);
    v.Field("ButtonBuy", ButtonBuy);
    v.Field("ButtonPremium", ButtonPremium);
}

void DialogBuyEnergy::Start() {
    Popup::Start();
    QelAdManager& ads = QelAdManager::Instance();
    ads.HideBannerAd();
    ads.ShowNativeAd(QelAdPosition::Bottom, 0);
    // The node that holds the close button appears only after BUTTON_DELAY, 2 seconds. The
    // callback asks the Ref again, so a node that is gone by then is skipped.
    if (engine::GameObject* node = ButtonNext_Node.Get()) {
        node->SetActive(false);
        engine::Ref<engine::GameObject> held(node);
        ui::Later(BUTTON_DELAY, [held] {
            if (engine::GameObject* g = held.Get()) g->SetActive(true);
        });
    }
    engine::Ref<DialogBuyEnergy> self(this);
    if (engine::Button* b = ButtonClose.Get())
        b->OnClick.AddListener([self] {
            if (DialogBuyEnergy* d = self.Get()) d->OnCloseButton();
        });
    if (engine::Button* b = ButtonBuy.Get())
        b->OnClick.AddListener([self] {
            if (DialogBuyEnergy* d = self.Get()) d->OnBuy();
        });
    if (engine::Button* b = ButtonPremium.Get())
        b->OnClick.AddListener([self] {
            DialogBuyEnergy* d = self.Get();
            if (!d) return;
            d->Hide();
            d->OnClose();
            if (auto* dialogs = GameController::DialogManager.Get())
                if (DialogPremium* premium = dialogs->DialogPremium()) premium->Show();
        });
}

void DialogBuyEnergy::OnCloseButton() {
    Hide();
    QelAdManager::Instance().ShowAD(QelAdType::Show_native);
    engine::Ref<DialogBuyEnergy> self(this);
    // The dialog is hidden at once, but the banner returns only 0.5 seconds after the ShowAD call.
    ui::Later(CLOSE_DELAY, [self] {
        if (DialogBuyEnergy* d = self.Get()) d->OnClose();
    });
}

void DialogBuyEnergy::OnBuy() {
    Hide();
    OnClose();
    // The adverts are already restored here, so a refused purchase can simply return: the dialog
    // is closed, the energy is unchanged and no burst plays.
    if (!GameController::Purchase(false, PRICE_GEMS)) return;
    // Set, not added: energy the player still had does not count on top of the maximum.
    Preference::Instance().DataGame.PlayerProfile.Energy = DataManager::Instance().MaxEnergy();
    if (auto* dialogs = GameController::DialogManager.Get())
        if (engine::Button* b = ButtonBuy.Get())
            dialogs->StartEnergyEffect(glm::vec2(b->transform().Position()));
}

void DialogBuyEnergy::OnClose() {
    QelAdManager& ads = QelAdManager::Instance();
    ads.HideNativeAd();
    ads.ShowBannerAd(QelAdSize::Default, QelAdPosition::Bottom, 0);
}
