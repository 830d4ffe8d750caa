/*
 * Draws a row of part icons and moves the focus frame between them. A press on an icon goes
 * through the listener set in Bind to SelectPart::SetFocus, which updates each PartItem and, when
 * DrivesCard is set, refills the upgrade page's card of that kind. PartItem::SetInfo is a separate
 * path that draws lock state, current mark and artwork from the values its caller passes in.
 */
#include "ui/SelectPart.h"

#include "data/Part.h"
#include "engine/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkeletonGraphic.h"
#include "rules/UpgradeRules.h"
#include "ui/MainController.h"
#include "ui/PartArt.h"
#include "ui/UpgradeItem.h"
#include "ui/UpgradePanel.h"

SKYVANE_REGISTER_COMPONENT(PartItem);
SKYVANE_REGISTER_COMPONENT(SelectPart);

namespace {
const glm::vec4 LOCKED_TINT{0.16f, 0.18f, 0.26f, 1.0f};
}

void PartItem::Visit(engine::FieldVisitor& v) {
    v.Field("PartId", PartId);
    v.Field("Background", Background);
    v.Field("ImageIcon", ImageIcon);
    v.Field("ImageFocus", ImageFocus);
    v.Field("ImageCurrent", ImageCurrent);
    v.Field("PartType", PartType);
    v.Field("SkeletonGraphicIcon", SkeletonGraphicIcon);
    v.Field("IsUnlock", IsUnlock);
}

void PartItem::SetInfo(bool isUnlock, int idCurrent, int idDefault, bool setfocus) {
    (void)idDefault;
    IsUnlock = isUnlock;
    if (engine::GameObject* current = ImageCurrent.Get()) current->SetActive(idCurrent == PartId);
    // Without setfocus the frame stays where it is, so a redraw can leave the player's choice
    // alone.
    if (setfocus) SetFocus(idCurrent == PartId);
    if (engine::Image* bg = Background.Get()) bg->Color = glm::vec4(1.0f, 1.0f, 1.0f, isUnlock ? 1.0f : 0.5f);
    // The record may be missing, and rank then counts as 0. The clamp keeps it within 0 to 2 for
    // the sprite and skin lookups, so a stored rank of 5 is drawn as 2.
    const Part* record = UpgradeRules::RecordOf(PartType, PartId);
    const int rank = record ? std::clamp(record->Rank, 0, 2) : 0;
    if (engine::Image* icon = ImageIcon.Get()) {
        if (PartType == 2)
            if (PartArt* art = PartArt::Current())
                if (engine::Sprite* s = art->GetPowerCoreSprite(rank, PartId)) icon->SetSprite(s);
        icon->Color = isUnlock ? glm::vec4(1.0f)
                               : (PartType == 2 ? glm::vec4(0.5f, 0.5f, 0.5f, 0.5f)
                                                : glm::vec4(0.0f, 0.0f, 0.0f, 0.5f));
    }
    if (engine::SkeletonGraphic* skeleton = SkeletonGraphicIcon.Get()) {
        // The skin goes on first, then the slots return to the setup pose, so they pick up their
        // attachments from the new skin.
        if (record) skeleton->SetSkin(record->GetNameSkin(rank));
        skeleton->SetSlotsToSetupPose();
        skeleton->SetSkeletonColor(isUnlock ? glm::vec4(1.0f) : LOCKED_TINT);
    }
}

void PartItem::SetFocus(bool focus) {
    if (engine::GameObject* f = ImageFocus.Get()) f->SetActive(focus);
}

void SelectPart::Visit(engine::FieldVisitor& v) {
    v.Field("PartItems", PartItems);
    v.Field("FocusId", FocusId);
    v.Field("DrivesCard", DrivesCard);
}

void SelectPart::Start() {
    BaseController::Start();
    Bind();
}

void SelectPart::Bind() {
    if (_bound) return;
    _bound = true;
    if (PartItems.empty()) {
        std::vector<PartItem*> found;
        gameObject().GetComponentsInChildren(found, true);
        for (PartItem* item : found)
            PartItems.emplace_back(item);
    }
    for (size_t i = 0; i < PartItems.size(); ++i)
        if (PartItem* item = PartItems[i].Get())
            if (auto* b = item->gameObject().GetComponent<engine::Button>()) {
                // The listener passes the icon's position as the id, and SetFocus compares that id
                // with PartId, so the item at position i must carry PartId i.
                const int index = static_cast<int>(i);
                b->OnClick.AddListener([this, index] { SetFocus(index); });
            }
}

void SelectPart::SetFocus(int id) {
    // A call that comes before Start still finds the icons collected and bound.
    Bind();
    FocusId = id;
    for (auto& ref : PartItems)
        if (PartItem* item = ref.Get()) item->SetFocus(item->PartId == id);
    if (!DrivesCard || PartItems.empty() || !PartItems[0]) return;
    // A row holds one kind of part, so the first icon's PartType stands for the whole row.
    const int type = PartItems[0]->PartType;
    ::MainController* main = GameState::MainController();
    ::UpgradePanel* panel = main ? main->UpgradePanel.Get() : nullptr;
    UpgradeItem* card = panel ? panel->ItemOf(type) : nullptr;
    if (card)
        card->SetInfo(UpgradeRules::RecordOf(type, id), UpgradeRules::DefaultIdOf(type),
                      UpgradeRules::CurrentIdOf(type));
}
