/*
 * Sends a typed gift code to the server helper and shows the outcome. The two halves do not call
 * one another: the component passes the code to UseCoupon, and the answer comes back through the
 * CouponUi object registered with the helper during static initialisation. That object looks up
 * the dialog manager on each call, so a reply that finds none shows nothing.
 */
#include "ui/GiftCodeField.h"

#include "app/GameController.h"
#include "data/TextData.h"
#include "engine/ComponentRegistry.h"
#include "engine/Content.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "services/APIHelper.h"
#include "ui/DialogManager.h"
#include "ui/DialogNoti.h"
#include "ui/Popup.h"
#include "ui/Toast.h"

SKYVANE_REGISTER_COMPONENT(GiftCodeField);

namespace {

// The coupon's reply on screen, through the dialog manager.
class DialogCouponUi : public CouponUi {
public:
    // A wait dialog that is already inactive, for instance because its own timer ran out, is left
    // alone.
    void CloseWait() override {
        if (DialogManager* dm = GameController::DialogManager.Get())
            if (Popup* wait = dm->DialogWait<Popup>(); wait && wait->gameObject().ActiveSelf()) wait->Hide();
    }
    void Granted(bool coins) override {
        DialogManager* dm = GameController::DialogManager.Get();
        if (!dm) return;
        if (Popup* setting = dm->DialogSetting<Popup>(); setting && setting->gameObject().ActiveSelf())
            setting->Hide();
        // The burst starts at the dialog manager's own position, with z dropped, and not at the
        // code field.
        const glm::vec2 from(dm->transform().Position());
        if (coins)
            dm->StartCoinEffect(from);
        else
            dm->StartGemEffect(from);
    }
    void Unavailable(bool noServer) override {
        if (DialogManager* dm = GameController::DialogManager.Get())
            if (::DialogNoti* noti = dm->DialogNoti())
                noti->Show(std::string(noServer ? TextData::COUPON_NO_SERVER : TextData::COUPON_UNREACHABLE),
                           std::string(TextData::ONLINE_TITLE));
    }
    void Invalid() override {
        if (DialogManager* dm = GameController::DialogManager.Get())
            if (::Toast* toast = dm->Toast()) toast->Show(std::string(TextData::COUPON_INVALID));
    }
};

DialogCouponUi g_couponUi;
// The comma expression registers the handler and then yields true. It must stay below g_couponUi,
// since globals of one source file are constructed in order of definition.
const bool g_installed = (APIHelper::SetCouponUi(&g_couponUi), true);

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    // A string of blanks has no first character to keep; without this return, substr would throw
    // on npos.
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

} // namespace

GiftCodeField* GiftCodeField::Create(engine::Transform* parent) {
    engine::GameObject* prefab = engine::Content::LoadPrefab(PREFAB);
    engine::GameObject* copy = prefab ? engine::Instantiate(prefab, parent) : nullptr;
    return copy ? copy->GetComponent<GiftCodeField>() : nullptr;
}

void GiftCodeField::Visit(engine::FieldVisitor& v) {
    BaseController::Visit(v);
    v.Field("Field", Field);
    v.Field("ButtonUse", ButtonUse);
}

void GiftCodeField::Start() {
    BaseController::Start();
    (void)g_installed;
    // The listeners hold this reference and test it when they run, so a call that finds it empty
    // does nothing.
    engine::Ref<GiftCodeField> self(this);
    if (engine::InputField* field = Field.Get()) {
        field->UpperCase = true;
        field->CharacterLimit = MAX_CODE;
        field->OnSubmit.AddListener([self](const std::string&) {
            if (GiftCodeField* g = self.Get()) g->Redeem();
        });
    }
    if (engine::Button* use = ButtonUse.Get())
        use->OnClick.AddListener([self] {
            if (GiftCodeField* g = self.Get()) g->Redeem();
        });
}

void GiftCodeField::Redeem() {
    engine::InputField* field = Field.Get();
    ::APIHelper* api = GameController::APIHelper.Get();
    if (!field || !api) return;
    // Spaces and tabs go from the ends but stay inside: two spaces, "AB C" and a tab give "AB C".
    const std::string code = Trim(field->GetText());
    if (code.empty()) return;
    // With no server to check it the code stays in the field (the notice says so).
    if (APIHelper::BASE_URL().empty()) {
        api->UseCoupon(code);
        return;
    }
    // The code is already copied, so clearing the field loses nothing, and a second submit
    // straight afterwards finds it empty and stops.
    field->SetText("");
    // The wait opens before the request: a reply that arrived during UseCoupon would otherwise
    // close it first and leave it open afterwards.
    if (DialogManager* dm = GameController::DialogManager.Get())
        if (Popup* wait = dm->DialogWait<Popup>()) wait->Show();
    api->UseCoupon(code);
}
