/*
 * Fills the upgrade page: the focused tab's value picks a part type, and InitRow marks that row's
 * icons from the save's records and, when asked, focuses the part being flown. Opening the page,
 * changing tab and the card's own refresh all come through RefeshInfo, which redraws the focused
 * tab alone.
 */
#include "ui/UpgradePanel.h"

#include "data/DataManager.h"
#include "data/Preference.h"
#include "engine/ComponentRegistry.h"
#include "rules/UpgradeRules.h"
#include "ui/MainController.h"
#include "ui/SelectPart.h"
#include "ui/SkillDetail.h"
#include "ui/Tab.h"
#include "ui/UpgradeItem.h"

SKYVANE_REGISTER_COMPONENT(UpgradePanel);

void UpgradePanel::Visit(engine::FieldVisitor& v) {
    v.Field("ShipItems", ShipItems);
    v.Field("TinyShipItems", TinyShipItems);
    v.Field("PowerCoreItems", PowerCoreItems);
    v.Field("UpgradeTab", UpgradeTab);
    v.Field("SkillDetail", SkillDetail);
}

void UpgradePanel::Start() {
    GameState::Start();
    Bind();
}

// Open may run before Start, so both bind; the flag keeps it to one time.
void UpgradePanel::Bind() {
    if (_bound) return;
    _bound = true;
    if (::Tab* tab = UpgradeTab.Get()) tab->SetFocusCallBack([this] { RefeshInfo(true); });
}

UpgradeItem* UpgradePanel::ItemOf(int type) const {
    return type == 0   ? ShipItems.Get()
           : type == 1 ? TinyShipItems.Get()
           : type == 2 ? PowerCoreItems.Get()
                       : nullptr;
}

void UpgradePanel::Open() {
    GameState::Open();
    Bind();
    if (::MainController* main = GameState::MainController()) main->ShowSwipeMenu(true);
    // All three cards share the one skill popup.
    for (int type = 0; type < 3; ++type)
        if (UpgradeItem* card = ItemOf(type)) card->SkillDetail = SkillDetail;
    if (::SkillDetail* detail = SkillDetail.Get()) detail->gameObject().SetActive(false);
    RefeshInfo(true);
}

void UpgradePanel::Open(int tab) {
    // The callback must be in place before SetFocus, and the focus set before Open, whose refresh
    // reads the bar's Value.
    Bind();
    // Focusing the tab shows its page and, through the bar's callback, fills it.
    if (::Tab* bar = UpgradeTab.Get()) bar->SetFocus(tab);
    Open();
}

void UpgradePanel::RefeshInfo(bool changeFocus) {
    // Without a tab bar the main ships are filled.
    const int tab = UpgradeTab ? UpgradeTab->Value : 0;
    if (tab == 0) InitMainShipInfo(changeFocus);
    if (tab == 1) InitSubShipInfo(changeFocus);
    if (tab == 2) InitPowerCoreInfo(changeFocus);
}

void UpgradePanel::InitMainShipInfo(bool changeFocus) {
    InitRow(0, changeFocus);
}
void UpgradePanel::InitSubShipInfo(bool changeFocus) {
    InitRow(1, changeFocus);
}
void UpgradePanel::InitPowerCoreInfo(bool changeFocus) {
    InitRow(2, changeFocus);
}

void UpgradePanel::InitRow(int type, bool changeFocus) {
    UpgradeItem* card = ItemOf(type);
    ::SelectPart* row = card ? card->SelectPart.Get() : nullptr;
    if (!row) return;
    const int current = UpgradeRules::CurrentIdOf(type);
    const int idDefault = UpgradeRules::DefaultIdOf(type);
    for (auto& ref : row->PartItems)
        if (PartItem* item = ref.Get()) {
            // An icon whose id has no record is shown as locked.
            const Part* record = UpgradeRules::RecordOf(type, item->PartId);
            item->SetInfo(record && record->IsUnlock, current, idDefault, changeFocus);
        }
    // Left out when the card refreshes itself, so the part being viewed stays in focus.
    if (changeFocus) row->SetFocus(current);
}
