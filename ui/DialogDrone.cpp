/*
 * Lists the drones and shows the details of the chosen one. A click on an item goes through
 * SetFocus, which records the id, moves the highlight across the items and fills the detail panel
 * from the player's saved drones. Bind must have run before clicks do anything; both Start and
 * Show call it, so whichever comes first does the wiring.
 */
#include "ui/DialogDrone.h"

#include "data/DroneInfo.h"
#include "data/Preference.h"
#include "data/TextData.h"
#include "engine/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"

SKYVANE_REGISTER_COMPONENT(DroneItem);
SKYVANE_REGISTER_COMPONENT(DroneDetail);
SKYVANE_REGISTER_COMPONENT(DialogDrone);

void DroneItem::Visit(engine::FieldVisitor& v) {
    v.Field("DroneId", DroneId);
    v.Field("Background", Background);
    v.Field("SkeletonGraphicIcon", SkeletonGraphicIcon);
    v.Field("ImageFocus", ImageFocus);
    v.Field("IsUnlock", IsUnlock);
}

void DroneItem::SetFocus(bool focus) {
    if (engine::GameObject* f = ImageFocus.Get()) f->SetActive(focus);
}

void DroneDetail::Visit(engine::FieldVisitor& v) {
    v.Field("SkeletonGraphicIcon", SkeletonGraphicIcon);
    v.Field("TextDescription", TextDescription);
    v.Field("TextName", TextName);
}

void DroneDetail::SetInfo(const DroneInfo& info) {
    if (engine::SkeletonGraphic* s = SkeletonGraphicIcon.Get()) {
        // Skin names count from 1 while ids count from 0, so id 0 uses "drone1".
        s->SetSkin("drone" + std::to_string(info.Id + 1));
        // Changing the skin alone can leave attachments of the previous one in the slots;
        // resetting them to the setup pose makes the new skin's parts appear.
        s->SetSlotsToSetupPose();
    }
    if (engine::Text* t = TextDescription.Get())
        t->SetText(std::string(TextData::At(TextData::DRONE_SKILL, info.Id)));
    if (engine::Text* t = TextName.Get())
        t->SetText(std::string(TextData::At(TextData::DRONE_NAME, info.Id)));
}

void DialogDrone::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("ButtonClose", ButtonClose);
    v.Field("DroneItems", DroneItems);
    v.Field("DroneDetail", DroneDetail);
    v.Field("FocusId", FocusId);
}

void DialogDrone::Start() {
    Popup::Start();
    Bind();
}

void DialogDrone::Bind() {
    if (_bound) return;
    _bound = true;
    if (auto* b = ButtonClose.Get()) b->OnClick.AddListener([this] { Hide(); });
    // The click passes the item's position in the list, but the highlight compares DroneId. The
    // item at index 2 must therefore have DroneId 2, or a click would highlight a different item
    // or none.
    for (size_t i = 0; i < DroneItems.size(); ++i)
        if (DroneItem* item = DroneItems[i].Get())
            if (auto* b = item->gameObject().GetComponent<engine::Button>()) {
                const int id = static_cast<int>(i);
                b->OnClick.AddListener([this, id] { SetFocus(id); });
            }
    // Runs only on the first binding, so opening the dialog again keeps the drone chosen last.
    SetFocus(0);
}

void DialogDrone::Show() {
    Popup::Show();
    Bind();
}

void DialogDrone::SetFocus(int idDrone) {
    FocusId = idDrone;
    for (auto& ref : DroneItems)
        if (DroneItem* item = ref.Get()) item->SetFocus(item->DroneId == idDrone);
    const auto& drones = Preference::Instance().DataGame.PlayerProfile.ListDroneInfos;
    // The leading :: is needed because the member DroneDetail hides the type of the same name
    // here.
    if (::DroneDetail* detail = DroneDetail.Get()) {
        if (idDrone >= 0 && static_cast<size_t>(idDrone) < drones.size())
            detail->SetInfo(drones[static_cast<size_t>(idDrone)]);
        else
            detail->SetInfo(DroneInfo(idDrone < 0 ? 0 : idDrone, false));
    }
}
