#pragma once
// Page 1 of the swipe menu: the upgrade page. A three-tab bar (main ships, wing ships, power
// cores); each tab shows its row of part icons and the detail card of the focused part.
#include "ui/GameState.h"

class SkillDetail;
class Tab;
class UpgradeItem;
class DataGame;

class UpgradePanel : public GameState {
    SKYVANE_COMPONENT(UpgradePanel)
public:
    engine::Ref<UpgradeItem> ShipItems, TinyShipItems, PowerCoreItems;
    engine::Ref<::Tab> UpgradeTab; // 0 main, 1 tiny, 2 core
    engine::Ref<::SkillDetail> SkillDetail;

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    void Open() override;
    void Open(int tab);
    void RefeshInfo(bool changeFocus);
    void InitMainShipInfo(bool changeFocus);
    void InitSubShipInfo(bool changeFocus);
    void InitPowerCoreInfo(bool changeFocus);

    // The card of a part kind (0 main, 1 wing, 2 core), or null.
    UpgradeItem* ItemOf(int type) const;

private:
    void Bind();
    void InitRow(int type, bool changeFocus);
    bool _bound = false;
};
