#pragma once
// The quests page (page 3 of the swipe menu): today's quests with the combo bar towards three
// gem bonuses (at 2, 4 and 6 claimed quests), and the achievements, each a three-step ladder
// with stars. Rows offer go (to where the task is done), claim, or a done mark. A claim pays
// once: a second press, or a press after midnight rolled the quests over, pays nothing.
#include "data/AchieveInfo.h"
#include "data/QuestInfo.h"
#include "ui/GameState.h"
#include "ui/ShopUtil.h"

class AchievPanel;
class Tab;

class QuestItem : public BaseController {
    SKYVANE_COMPONENT(QuestItem)
public:
    engine::Ref<engine::Text> TextCoin, TextContent, TextProcess;
    engine::Ref<engine::Image> ImageProcess, ImageIcon;
    engine::Ref<engine::Button> ButtonGo, ButtonClaim;
    engine::Ref<engine::GameObject> GameObjectDone;
    float WProcess = 300.0f;
    int Index = 0; // the quest of today's list this row shows

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    void SetInfo(const QuestInfo& quest, engine::Sprite* sprite, AchievPanel* panel);
    void OnGo();
    // Pays the quest's coins when it is claimable today; returns the coins paid.
    int OnClaim();

private:
    engine::Ref<AchievPanel> _achievPanel;
};

class AchievItem : public BaseController {
    SKYVANE_COMPONENT(AchievItem)
public:
    engine::Ref<engine::Text> TextCoin, TextContent, TextProcess;
    engine::Ref<engine::Image> ImageProcess, ImageIcon;
    engine::Ref<engine::Button> ButtonGo, ButtonClaim;
    engine::Ref<engine::GameObject> GameObjectDone;
    std::vector<engine::Ref<engine::Image>> ImageStars;
    shop::Sprites IconNormal, IconDiable;
    float WProcess = 300.0f;
    int Index = 0; // the AchieveType of this row

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    void SetInfo(AchieveInfo& achieve, AchievPanel* panel);
    void SetStar(int star);
    int OnClaim();

private:
    engine::Ref<AchievPanel> _achievPanel;
};

// A compact quest row of the result screens: text, progress and a done mark.
class QuestInPopup : public BaseController {
    SKYVANE_COMPONENT(QuestInPopup)
public:
    engine::Ref<engine::GameObject> ImageDone;
    engine::Ref<engine::Text> TextContent, TextProgress;
    engine::Ref<engine::Image> ImageProgress;
    float WProgress = 300.0f;

    void Visit(engine::FieldVisitor& v) override;
    void SetInfo(const QuestInfo& quest);
};

class AchievPanel : public GameState {
    SKYVANE_COMPONENT(AchievPanel)
public:
    engine::AssetRef<engine::GameObject> QuestItemPrefab;
    engine::Ref<engine::Text> TextTimeReset;
    engine::Ref<engine::Transform> QuestContent;
    std::vector<engine::Ref<QuestItem>> QuestItems;
    std::vector<engine::Ref<AchievItem>> AchieveItems;
    std::vector<engine::Ref<engine::Button>> ButtonBonusQuests;
    engine::Ref<engine::Image> ImageProcessQuest;
    float WProcessQuest = 560.0f; // the combo bar's full width
    engine::Ref<::Tab> AchievTab;
    engine::Ref<engine::GameObject> VipRequire;
    shop::Sprites QuestSprites;
    std::vector<engine::Ref<engine::Text>> TextBonus;
    // Rows stack downwards from the top of their list in sibling order, this far apart.
    float RowStep = 150.0f;
    engine::Ref<engine::Transform> AchieveContent;

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void Open() override;
    void InitQuest();
    void RefeshDailyQuest();
    void Sort();
    // Combo bonus `j` once reached and not taken; returns the gems paid.
    int ClaimCombo(int j);
    // Rolls the day over when midnight has passed (quests rebuilt); true when it did.
    bool CheckNextDay();
    // Places the rows of a list one under another in sibling order and sizes the list.
    void LayoutRows(engine::Transform* content) const;

    // Each quest row's pop-in takes this much longer than the one above it.
    static constexpr float ENTRANCE_STEP = 0.15f;

private:
    // The quest rows pop in one after another (scale and fade from 0) once the page is laid out.
    engine::Routine _Entrance();
    engine::RoutineHandle _entrance;
    float _time = 0.0f;
};
