/*
 * Shows the daily quests, the achievement ladders and the daily combo rewards, and pays them out
 * when their buttons are pressed. The figures live in the lists of shop::Game(); a row keeps just
 * an Index into one of them, so it has to be redrawn whenever its entry changes. A claim goes
 * through the rules classes first, and once they report a payment the coin or gem effect, the
 * sound and the redraw follow. A change of day is looked for on opening, once a second, and before
 * a quest or combo claim. Quest rows are then refilled from the new list, sorted and laid out by
 * hand, in that order.
 */
#include "ui/AchievPanel.h"

#include "app/AudioController.h"
#include "app/GameController.h"
#include "data/AchieveRules.h"
#include "data/DataManager.h"
#include "data/DateTime.h"
#include "data/FormatUtil.h"
#include "data/GameClock.h"
#include "data/QuestRules.h"
#include "data/TextData.h"
#include "engine/ComponentRegistry.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "services/AdsController.h"
#include "ui/DialogManager.h"
#include "ui/MainController.h"
#include "ui/SelectStage.h"
#include "ui/Tab.h"

#include <algorithm>
#include <fmt/format.h>

SKYVANE_REGISTER_COMPONENT(QuestItem);
SKYVANE_REGISTER_COMPONENT(AchievItem);
SKYVANE_REGISTER_COMPONENT(QuestInPopup);
SKYVANE_REGISTER_COMPONENT(AchievPanel);

namespace {
void PlayClip(const char* clip) {
    if (auto* audio = GameController::AudioController.Get()) audio->PlayOneShot(clip);
}
// Glides the bar to the new width in 0.3 s and keeps its height. The old tween is killed first,
// otherwise two of them would pull at the same size after quick refreshes. A negative width
// becomes 0.
void SetBar(const engine::Ref<engine::Image>& image, float width) {
    engine::Image* bar = image.Get();
    if (!bar) return;
    auto* rt = bar->gameObject().GetComponent<engine::RectTransform>();
    if (!rt) return;
    engine::Tweens::Kill(bar->gameObject());
    // The tween is bound to the bar's object already (the Kill above finds it there).
    engine::UiTweens::Size(*rt, glm::vec2(std::max(width, 0.0f), rt->SizeDelta().y), 0.3f);
}
// Share of the target reached, kept within 0 to 1: 3 of 4 gives 0.75 and 7 of 5 gives 1. A target
// of 0 or less counts as full, which also avoids dividing by zero.
float Ratio(int current, int target) {
    return target > 0 ? std::clamp(static_cast<float>(current) / static_cast<float>(target), 0.0f, 1.0f)
                      : 1.0f;
}
void FocusTab(int tab) {
    if (::MainController* main = GameState::MainController())
        if (::Tab* t = main->TabOption.Get()) t->SetFocus(tab);
}
void OpenMap() {
    if (::MainController* main = GameState::MainController()) {
        main->ShowSwipeMenu(false);
        if (::SelectStage* map = main->SelectStage.Get()) map->Open();
    }
}
// Writes the same alpha into each graphic found under the row. It replaces the old value instead
// of scaling it, so repeated calls do not add up.
void SetAlpha(engine::GameObject& row, float alpha) {
    std::vector<engine::Graphic*> graphics;
    row.GetComponentsInChildren(graphics, true);
    for (engine::Graphic* g : graphics)
        g->SetAlpha(alpha);
}
} // namespace

// --- QuestItem -------------------------------------------------------------------------------

void QuestItem::Visit(engine::FieldVisitor& v) {
    v.Field("TextCoin", TextCoin);
    v.Field("TextContent", TextContent);
    v.Field("TextProcess", TextProcess);
    v.Field("ImageProcess", ImageProcess);
    v.Field("ButtonGo", ButtonGo);
    v.Field("ButtonClaim", ButtonClaim);
    v.Field("GameObjectDone", GameObjectDone);
    v.Field("WProcess", WProcess);
    v.Field("ImageIcon", ImageIcon);
    // InitQuest overwrites this with the quest's position in QuestInfos.
    v.Field("Index", Index);
}

void QuestItem::Start() {
    BaseController::Start();
    shop::Wire(ButtonGo, this, [](QuestItem& q) { q.OnGo(); });
    shop::Wire(ButtonClaim, this, [](QuestItem& q) { q.OnClaim(); });
}

void QuestItem::SetInfo(const QuestInfo& quest, engine::Sprite* sprite, AchievPanel* panel) {
    _achievPanel = panel;
    shop::SetText(TextCoin, fmt::format("+{}", FormatUtil::FormatMoneyDetail(quest.Reward)));
    shop::SetText(TextContent, QuestRules::GetDes(quest));
    shop::SetText(TextProcess, fmt::format("{}/{}", quest.CurrentValue, quest.Value));
    // Status picks one of the three: 0 shows the go button, 1 the claim button, 2 the done mark.
    shop::Show(GameObjectDone, quest.Status == 2);
    shop::Show(ButtonClaim, quest.Status == 1);
    shop::Show(ButtonGo, quest.Status == 0);
    shop::SetSprite(ImageIcon, sprite);
    SetBar(ImageProcess, WProcess * Ratio(quest.CurrentValue, quest.Value));
}

void QuestItem::OnGo() {
    auto& quests = shop::Game().QuestInfos;
    if (Index < 0 || static_cast<size_t>(Index) >= quests.size()) return;
    const QuestType type = quests[static_cast<size_t>(Index)].QuestType;
    switch (type) {
    case QuestType::UPGRADE_SHIP:
    case QuestType::UPGRADE_TINY:
    case QuestType::UPGRADE_POWER_CORE:
        FocusTab(MainController::UPGRADE_TAB);
        break;
    case QuestType::WATCH_ADS:
        if (AdsController* ads = GameController::AdsController.Get()) {
            // The reward may arrive after InitQuest has destroyed this row, so the callback keeps
            // a Ref and its own copy of the index rather than a bare pointer.
            engine::Ref<QuestItem> held(this);
            const int index = Index;
            ads->ShowReward([held, index] {
                auto& list = shop::Game().QuestInfos;
                // The list may have changed while the ad ran, so the index is checked again. The
                // progress is then added whether or not the row still exists; the row is needed
                // just to reach the panel for a redraw.
                if (index < 0 || static_cast<size_t>(index) >= list.size()) return;
                QuestRules::AddValue(list[static_cast<size_t>(index)], 1);
                if (QuestItem* row = held.Get())
                    if (AchievPanel* panel = row->_achievPanel.Get()) panel->RefeshDailyQuest();
            });
        }
        break;
    default:
        OpenMap();
        break;
    }
}

// Returns the coins paid, or 0 when nothing was claimed. When CheckNextDay returns true it has
// already destroyed this row and built new ones, so the method must leave at once.
int QuestItem::OnClaim() {
    AchievPanel* panel = _achievPanel.Get();
    if (panel && panel->CheckNextDay()) return 0; // yesterday's row: the new day's quests are shown instead
    auto& quests = shop::Game().QuestInfos;
    if (Index < 0 || static_cast<size_t>(Index) >= quests.size()) return 0;
    const int coins = QuestRules::Claim(quests[static_cast<size_t>(Index)], shop::Player());
    if (coins <= 0) return 0;
    if (auto* dialogs = GameController::DialogManager.Get())
        dialogs->StartCoinEffect(shop::PositionOf(ButtonClaim));
    // Switched here as well as in RefeshDailyQuest, because a row without a panel gets no other
    // redraw.
    shop::Show(ButtonClaim, false);
    shop::Show(GameObjectDone, true);
    if (panel) panel->RefeshDailyQuest();
    PlayClip("Audios/Effect/quest");
    return coins;
}

// --- AchievItem ------------------------------------------------------------------------------

void AchievItem::Visit(engine::FieldVisitor& v) {
    v.Field("TextCoin", TextCoin);
    v.Field("TextContent", TextContent);
    v.Field("TextProcess", TextProcess);
    v.Field("ImageProcess", ImageProcess);
    v.Field("ButtonGo", ButtonGo);
    v.Field("ButtonClaim", ButtonClaim);
    v.Field("GameObjectDone", GameObjectDone);
    v.Field("WProcess", WProcess);
    v.Field("ImageIcon", ImageIcon);
    v.Field("ImageStars", ImageStars);
    v.Field("IconNormal", IconNormal);
    v.Field("IconDiable", IconDiable);
    v.Field("Index", Index);
}

void AchievItem::Start() {
    BaseController::Start();
    shop::Wire(ButtonGo, this, [](AchievItem& a) {
        // Index serves both as the position in AchieveInfos and as the AchieveType. Open numbers
        // the rows by their place in AchieveItems, so that list must follow the order of the enum.
        switch (static_cast<AchieveType>(a.Index)) {
        case AchieveType::UPGRADE_MAIN:
        case AchieveType::UPGRADE_TINY:
        case AchieveType::UPGRADE_POWER_CORE:
            FocusTab(MainController::UPGRADE_TAB);
            break;
        case AchieveType::UNLOCK_CARD:
            FocusTab(0);
            break;
        default:
            OpenMap();
            break;
        }
    });
    shop::Wire(ButtonClaim, this, [](AchievItem& a) { a.OnClaim(); });
}

void AchievItem::SetInfo(AchieveInfo& achieve, AchievPanel* panel) {
    _achievPanel = panel;
    // Must come first: it may change the entry's Status, which the buttons, icon and stars below
    // are chosen by.
    AchieveRules::RefreshStatus(achieve);
    const int target = AchieveRules::NextValue(achieve);
    shop::SetText(TextCoin, fmt::format("+{}", FormatUtil::FormatMoneyDetail(AchieveRules::Reward(achieve))));
    shop::SetText(TextProcess, fmt::format("{}/{}", achieve.CurrentValue, target));
    // A finished ladder shows its three white stars and no button; the done mark is the quests'.
    shop::Show(GameObjectDone, false);
    shop::Show(ButtonClaim, achieve.Status == 1);
    shop::Show(ButtonGo, achieve.Status == 0);
    const int level = std::clamp(achieve.Level, 0, AchieveRules::MAX_LEVEL);
    // The icon shows the last step taken, or the one now ready to claim. At level 2 with Status 0
    // it is IconNormal[1], with Status 1 it is IconNormal[2]. The disabled icon is for level 0
    // with nothing to claim.
    if (achieve.Status == 0 && level == 0)
        shop::SetSprite(ImageIcon, shop::At(IconDiable, 0));
    else
        shop::SetSprite(ImageIcon, shop::At(IconNormal, achieve.Status != 0 ? level : level - 1));
    SetStar(achieve.Status == 2 ? 3 : level);
    // Empty until the step's target is reached, full from then on.
    const int whole = target > 0 ? std::min(achieve.CurrentValue / target, 1) : 1;
    // The integer division makes whole either 0 or 1: 7 of 10 gives an empty bar, 25 of 10 a full
    // one.
    SetBar(ImageProcess, WProcess * static_cast<float>(whole));
}

// Lights the first stars in white and turns the rest into black at 0.6 alpha; with star = 2,
// images 0 and 1 are lit.
void AchievItem::SetStar(int star) {
    for (size_t i = 0; i < ImageStars.size(); ++i)
        if (engine::Image* s = ImageStars[i].Get())
            s->Color =
                static_cast<int>(i) < std::min(star, 3) ? glm::vec4(1.0f) : glm::vec4(0.0f, 0.0f, 0.0f, 0.6f);
}

int AchievItem::OnClaim() {
    auto& list = shop::Game().AchieveInfos;
    if (Index < 0 || static_cast<size_t>(Index) >= list.size()) return 0;
    AchieveInfo& achieve = list[static_cast<size_t>(Index)];
    const int gems = AchieveRules::Claim(achieve, shop::Player());
    if (gems <= 0) return 0;
    PlayClip("Audios/Effect/quest");
    if (auto* dialogs = GameController::DialogManager.Get())
        dialogs->StartGemEffect(shop::PositionOf(ButtonClaim));
    // Claim worked on the list entry itself, so this redraw picks up its new state. The row stays
    // where it is, since achievement rows are moved only in Open.
    SetInfo(achieve, _achievPanel.Get());
    if (::MainController* main = GameState::MainController()) main->CheckAchievementAndQuest();
    return gems;
}

// --- QuestInPopup ----------------------------------------------------------------------------

void QuestInPopup::Visit(engine::FieldVisitor& v) {
    v.Field("ImageDone", ImageDone);
    v.Field("TextContent", TextContent);
    v.Field("TextProgress", TextProgress);
    v.Field("ImageProgress", ImageProgress);
    v.Field("WProgress", WProgress);
}

void QuestInPopup::SetInfo(const QuestInfo& quest) {
    shop::SetText(TextContent, QuestRules::GetDes(quest));
    shop::SetText(TextProgress, fmt::format("{}/{}", quest.CurrentValue, quest.Value));
    // Unlike in QuestItem, a quest that is reached but not yet claimed (Status 1) is already
    // marked done here.
    shop::Show(ImageDone, quest.Status != 0);
    SetBar(ImageProgress, WProgress * Ratio(quest.CurrentValue, quest.Value));
}

// --- AchievPanel -----------------------------------------------------------------------------

void AchievPanel::Visit(engine::FieldVisitor& v) {
    v.Field("QuestItemPrefab", QuestItemPrefab);
    v.Field("TextTimeReset", TextTimeReset);
    v.Field("QuestContent", QuestContent);
    v.Field("AchieveItems", AchieveItems);
    v.Field("ButtonBonusQuests", ButtonBonusQuests);
    v.Field("ImageProcessQuest", ImageProcessQuest);
    v.Field("WProcessQuest", WProcessQuest);
    v.Field("AchievTab", AchievTab);
    v.Field("VipRequire", VipRequire);
    v.Field("QuestSprites", QuestSprites);
    v.Field("TextBonus", TextBonus);
    v.Field("RowStep", RowStep);
    v.Field("AchieveContent", AchieveContent);
}

// Stacks the active children from the top in sibling order, so it has to run again after siblings
// are moved. Hidden children take no slot.
void AchievPanel::LayoutRows(engine::Transform* content) const {
    if (!content) return;
    int n = 0;
    for (engine::Transform* child : content->Children()) {
        if (!child->gameObject().ActiveSelf()) continue;
        // Places the row at the middle of its slot: with RowStep 100 the first two rows sit at -50
        // and -150, and the content becomes 220 high, including 20 of spare room.
        if (auto* rt = child->gameObject().GetComponent<engine::RectTransform>())
            rt->SetAnchoredPosition(glm::vec2(0.0f, -RowStep * (static_cast<float>(n) + 0.5f)));
        ++n;
    }
    if (auto* rt = content->gameObject().GetComponent<engine::RectTransform>())
        rt->SetSizeDelta(glm::vec2(rt->SizeDelta().x, RowStep * static_cast<float>(n) + 20.0f));
}

void AchievPanel::Start() {
    GameState::Start();
    for (size_t j = 0; j < ButtonBonusQuests.size(); ++j) {
        // Copied for the lambda to capture by value, as the press comes long after the loop has
        // ended.
        const int k = static_cast<int>(j);
        shop::Wire(ButtonBonusQuests[j], this, [k](AchievPanel& p) { p.ClaimCombo(k); });
    }
    for (size_t j = 0; j < TextBonus.size() && j < DataManager::DAILY_COMBO_REWARD.size(); ++j)
        shop::SetText(TextBonus[j], fmt::format("+{}", DataManager::DAILY_COMBO_REWARD[j]));
}

void AchievPanel::Open() {
    GameState::Open();
    ::MainController* main = GameState::MainController();
    if (main) main->ShowSwipeMenu(true);
    shop::Show(VipRequire, shop::Player().VipRank < 2);
    // The new day's data must be in place before the rows are filled from it.
    if (DataManager::Instance().NextDay()) DataManager::Instance().InitDaily();
    if (QuestItems.empty()) InitQuest();
    RefeshDailyQuest();
    Sort();
    // Reopening quickly must not leave two entrances animating the same rows.
    StopCoroutine(_entrance);
    _entrance = StartCoroutine(_Entrance());
    auto& achieves = shop::Game().AchieveInfos;
    for (size_t i = 0; i < AchieveItems.size(); ++i)
        if (AchievItem* row = AchieveItems[i].Get()) {
            row->Index = static_cast<int>(i);
            if (i < achieves.size()) {
                row->SetInfo(achieves[i], this);
                // Status is read after SetInfo, which has just refreshed it. Each claimable row
                // goes to the very top, so later ones end up above earlier ones: with rows 1 and 4
                // of five claimable the order is 4, 1, 0, 2, 3.
                if (achieves[i].Status == 1) row->transform().SetAsFirstSibling();
            }
        }
    LayoutRows(AchieveContent.Get());
    if (main && AchievTab) {
        // The achievement tab opens only when achievements alone have a warning. Quests win when
        // both do, and with neither the current tab stays.
        if (main->IsAchievementWarning && !main->IsDailyQuestWarning)
            AchievTab->SetFocus(1);
        else if (main->IsDailyQuestWarning)
            AchievTab->SetFocus(0);
    }
}

engine::Routine AchievPanel::_Entrance() {
    co_await engine::EndOfFrame{};
    engine::Transform* content = QuestContent.Get();
    if (!content) co_return;
    const auto& quests = shop::Game().QuestInfos;
    int n = 0;
    for (engine::Transform* child : content->Children()) {
        engine::GameObject& row = child->gameObject();
        const QuestItem* item = row.GetComponent<QuestItem>();
        if (!item || !row.ActiveSelf()) continue;
        const bool claimed = item->Index >= 0 && static_cast<size_t>(item->Index) < quests.size() &&
                             quests[static_cast<size_t>(item->Index)].Status == 2;
        // All rows start together but each takes one ENTRANCE_STEP longer than the row above, so
        // they settle from top to bottom.
        const float seconds = ENTRANCE_STEP * static_cast<float>(++n);
        engine::Tweens::Kill(row);
        child->SetLocalScale(glm::vec3(0.0f));
        SetAlpha(row, 0.0f);
        engine::Tweens::Scale(*child, 1.0f, seconds).SetEase(engine::Ease::OutBack);
        engine::Ref<engine::GameObject> held(&row);
        // Claimed rows stop at 0.6, the same dimming RefeshDailyQuest gives them. The tween's
        // target is the row, so that the Kill above can find it next time, and the Ref covers a
        // row destroyed midway.
        engine::Tweens::Number(0.0f, claimed ? 0.6f : 1.0f, seconds, [held](float alpha) {
            if (engine::GameObject* g = held.Get()) SetAlpha(*g, alpha);
        }).SetTarget(row);
    }
}

// Returns true when the day has changed and the quest rows were rebuilt. Callers handling a press
// must then stop, because their row or combo belonged to the day before.
bool AchievPanel::CheckNextDay() {
    if (!DataManager::Instance().NextDay()) return false;
    DataManager::Instance().InitDaily();
    if (::MainController* main = GameState::MainController()) main->CheckDailyPremium();
    InitQuest();
    RefeshDailyQuest();
    Sort();
    return true;
}

void AchievPanel::Update() {
    _time += engine::Time::deltaTime();
    if (_time < 1.0f) return;
    _time = 0.0f;
    const DateTime now = GameClock::Now();
    // Today at 00:00 plus one day, so the month's end needs no special case. At 23:59:30 the
    // countdown shows 30 seconds.
    const DateTime midnight = DateTime(now.Year(), now.Month(), now.Day()).AddDays(1);
    shop::SetText(TextTimeReset,
                  TextData::Format(TextData::RESET_QUEST, FormatUtil::FormatTime(static_cast<int64_t>(
                                                              (midnight - now).TotalSeconds()))));
    CheckNextDay();
}

void AchievPanel::InitQuest() {
    for (auto& ref : QuestItems)
        if (QuestItem* row = ref.Get()) engine::Destroy(row->GetGameObject());
    // The old references are dropped even if the prefab or parent is missing, so no destroyed row
    // stays in the list.
    QuestItems.clear();
    engine::GameObject* prefab = QuestItemPrefab.Get();
    engine::Transform* parent = QuestContent.Get();
    if (!prefab || !parent) return;
    const auto& quests = shop::Game().QuestInfos;
    for (size_t i = 0; i < quests.size(); ++i) {
        engine::GameObject* copy = engine::Instantiate(prefab, parent);
        if (!copy) continue;
        copy->SetActive(true);
        if (QuestItem* row = copy->GetComponent<QuestItem>()) {
            row->Index = static_cast<int>(i);
            row->SetInfo(quests[i], shop::At(QuestSprites, static_cast<int>(quests[i].QuestType)), this);
            QuestItems.emplace_back(row);
        }
    }
}

// Redraws the rows in place without reordering them: a quest just claimed dims where it stands
// until Sort runs again.
void AchievPanel::RefeshDailyQuest() {
    const auto& quests = shop::Game().QuestInfos;
    for (auto& ref : QuestItems)
        if (QuestItem* row = ref.Get())
            if (row->Index >= 0 && static_cast<size_t>(row->Index) < quests.size()) {
                const QuestInfo& q = quests[static_cast<size_t>(row->Index)];
                row->SetInfo(q, shop::At(QuestSprites, static_cast<int>(q.QuestType)), this);
                SetAlpha(row->gameObject(), q.Status == 2 ? 0.6f : 1.0f);
            }
    DataManager& rules = DataManager::Instance();
    const int claimed = rules.CountClaimedQuests();
    // Six claimed quests fill the bar, and more do not stretch it: 3 claimed gives half of
    // WProcessQuest.
    SetBar(ImageProcessQuest, WProcessQuest * std::min(claimed, 6) / 6.0f);
    const auto& taken = shop::Game().ReceiveDailyCombo;
    for (size_t j = 0; j < ButtonBonusQuests.size(); ++j) {
        engine::Button* b = ButtonBonusQuests[j].Get();
        if (!b) continue;
        const bool reached = rules.IsDailyComboReached(static_cast<int>(j));
        const bool done = j < taken.size() && taken[j];
        engine::Transform& t = b->transform();
        // The pulse loops without end, so it is killed and the scale put back to 1 before deciding
        // anew. Otherwise pulses would pile up and a button could stay stuck part way to 1.2.
        engine::Tweens::Kill(b->gameObject());
        t.SetLocalScale(glm::vec3(1.0f));
        if (auto* image = b->gameObject().GetComponent<engine::Image>())
            image->SetAlpha(reached ? 1.0f : 0.6f);
        if (reached && !done) engine::Tweens::Scale(t, 1.2f, 0.3f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    if (::MainController* main = GameState::MainController()) main->CheckAchievementAndQuest();
}

// Puts claimable quests on top and claimed ones at the bottom. For statuses 0, 2, 1, 1 the rows
// end up as 3, 2, 0, 1: the claimable ones are reversed because each is moved to the front in
// turn.
void AchievPanel::Sort() {
    const auto& quests = shop::Game().QuestInfos;
    std::vector<QuestItem*> rows;
    for (auto& ref : QuestItems)
        if (QuestItem* row = ref.Get()) rows.push_back(row);
    for (QuestItem* row : rows) {
        if (row->Index < 0 || static_cast<size_t>(row->Index) >= quests.size()) continue;
        const int status = quests[static_cast<size_t>(row->Index)].Status;
        if (status == 2) row->transform().SetAsLastSibling();
        if (status == 1) row->transform().SetAsFirstSibling();
    }
    LayoutRows(QuestContent.Get());
}

// Returns the gems paid, or 0. A press after midnight first brings in the new day and pays
// nothing.
int AchievPanel::ClaimCombo(int j) {
    if (CheckNextDay()) return 0;
    const int gems = DataManager::Instance().ClaimDailyCombo(j);
    if (gems <= 0) return 0;
    if (j >= 0 && static_cast<size_t>(j) < ButtonBonusQuests.size())
        if (engine::Button* b = ButtonBonusQuests[static_cast<size_t>(j)].Get()) {
            engine::Tweens::Kill(b->gameObject());
            b->transform().SetLocalScale(glm::vec3(1.0f));
            if (auto* dialogs = GameController::DialogManager.Get())
                dialogs->StartGemEffect(glm::vec2(b->transform().Position()));
        }
    PlayClip("Audios/Effect/quest");
    RefeshDailyQuest();
    return gems;
}
