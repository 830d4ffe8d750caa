/*
 * Runs the stage map: it draws the nodes, reward boxes and star chests from the saved game and
 * routes presses to the next screen, a reward or a toast. Open does the full redraw each time the
 * map is shown, while Bind and CollectPoints attach their listeners once, guarded by flags. A
 * press on an unlocked node sets CurrentStage through SetMapFocus, closes the map and opens the
 * start screen. Stage ids are zero-based indexes into ListStages, and messages to the player add
 * one.
 */
#include "ui/SelectStage.h"

#include "app/GameController.h"
#include "data/DataManager.h"
#include "data/Grant.h"
#include "data/Preference.h"
#include "data/TextData.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "ui/DialogManager.h"
#include "ui/DialogOpenBox.h"
#include "ui/DialogOpenChest.h"
#include "ui/Home.h"
#include "ui/MainController.h"
#include "ui/MissionPoint.h"
#include "ui/StartGame.h"
#include "ui/StartGameEndless.h"
#include "ui/Toast.h"

SKYVANE_REGISTER_COMPONENT(SelectStage);

namespace {
DataGame& Game() {
    return Preference::Instance().DataGame;
}
// Returns null for an id outside the list, so callers use one check for both a bad id and a
// missing stage. The pointer leads into ListStages itself and should not be kept once that list
// may change.
const StageInfo* StageAt(int id) {
    const auto& stages = Game().ListStages;
    return id >= 0 && static_cast<size_t>(id) < stages.size() ? &stages[static_cast<size_t>(id)] : nullptr;
}
} // namespace

void SelectStage::Visit(engine::FieldVisitor& v) {
    v.Field("ButtonBack", ButtonBack);
    v.Field("ButtonContinue", ButtonContinue);
    v.Field("ButtonEndless", ButtonEndless);
    v.Field("ImageFocus", ImageFocus);
    v.Field("ScrollRect", ScrollRect);
    v.Field("EndlessEnable", EndlessEnable);
    v.Field("EndlessDisable", EndlessDisable);
    v.Field("TextStar", TextStar);
    v.Field("BoxsReward", BoxsReward);
    v.Field("StarPanel", StarPanel);
    v.Field("_endlessRq", _endlessRq);
}

void SelectStage::ShowToast(const std::string& text) {
    if (auto* dialogs = GameController::DialogManager.Get())
        if (::Toast* toast = dialogs->Toast()) toast->Show(text);
}

void SelectStage::Start() {
    GameState::Start();
    _idFocus = Game().CurrentStage;
    // Before the first Open no nodes are collected, so this call then merely records the id; Open
    // repeats it once the nodes exist.
    SetMapFocus(Game().CurrentStage, false);
    Bind();
}

void SelectStage::Bind() {
    // Also from Open: a state opened and pressed within one frame has its buttons.
    if (_bound) return;
    _bound = true;
    if (engine::Button* b = ButtonBack.Get())
        b->OnClick.AddListener([this] {
            ::MainController* main = GameState::MainController();
            if (main) main->ShowSwipeMenu(true);
            if (main)
                if (::Home* home = main->Home.Get()) home->InitInfo();
            Close();
        });
    if (engine::Button* b = ButtonContinue.Get())
        b->OnClick.AddListener([this] {
            Close();
            if (::MainController* main = GameState::MainController())
                if (::StartGame* start = main->StartGame.Get()) start->Open();
        });
    if (engine::Button* b = ButtonEndless.Get())
        b->OnClick.AddListener([this] {
            // The gate is looked up at each press, so a stage opened since the listener was bound
            // counts. With _endlessRq at 9 the refusal below names stage 10.
            const StageInfo* gate = StageAt(_endlessRq);
            if (gate && gate->IsOpen) {
                Close();
                if (::MainController* main = GameState::MainController())
                    if (::StartGameEndless* endless = main->StartGameEndless.Get()) endless->Open();
                return;
            }
            ShowToast(TextData::Format(TextData::STAGE_REQUIRE, _endlessRq + 1));
        });
    for (size_t j = 0; j < BoxsReward.size(); ++j)
        if (engine::Button* b = BoxsReward[j].Get()) {
            // The listener outlives the loop, so it needs its own copy of the index.
            const int box = static_cast<int>(j);
            b->OnClick.AddListener([this, box] { OnBoxClick(box); });
        }
}

bool SelectStage::IsBoxEarned(int j) {
    // Box 0 looks at stage index 9 and box 4 at index 49. A negative j gives a negative index, for
    // which StageAt returns null, so the box counts as not earned.
    const int stage = 10 * j + 9;
    const StageInfo* info = StageAt(stage);
    return stage < Game().MaxStage && info && !info->MissionsStatus.empty() &&
           info->MissionsStatus[0].IsComplete;
}

void SelectStage::OnBoxClick(int j) {
    DataGame& game = Game();
    if (!IsBoxEarned(j)) {
        ShowToast(TextData::Format(TextData::REWARD_REQUIRE, 10 * j + 10));
        return;
    }
    // Stops a second payout: a box already taken, or one without a slot in the save, ends here
    // before anything is granted.
    if (j < 0 || static_cast<size_t>(j) >= game.ReceiveLevelReward.size() ||
        game.ReceiveLevelReward[static_cast<size_t>(j)])
        return;
    if (static_cast<size_t>(j) < BoxsReward.size())
        if (engine::Button* b = BoxsReward[static_cast<size_t>(j)].Get()) b->gameObject().SetActive(false);
    // The flag is set before the grant, so another press on the same box is turned away by the
    // check above.
    game.ReceiveLevelReward[static_cast<size_t>(j)] = true;
    // The reward is in the save before its screen opens.
    auto* dialogs = GameController::DialogManager.Get();
    // Boxes 0 to 3 give a super box; from box 4 (stage index 49) on, the reward is 20 keys.
    if (j > 3) {
        // The keys pay for the mega box that opens at once.
        AddSaturated(game.PlayerProfile.NumKey, KEYS_PER_BOX);
        engine::Log::Info("level reward {}: {} keys", j, KEYS_PER_BOX);
        if (dialogs)
            if (::DialogOpenBox* box = dialogs->DialogOpenBox()) box->Show(2);
    } else {
        game.PlayerProfile.NumSuperBox += 1;
        engine::Log::Info("level reward {}: a super box", j);
        if (dialogs)
            if (::DialogOpenBox* box = dialogs->DialogOpenBox()) box->Show(1);
    }
}

// Runs once. A second pass would list each node twice in _missionPoints and add a second click
// listener to its button.
void SelectStage::CollectPoints() {
    if (_collected) return;
    _collected = true;
    std::vector<MissionPoint*> points;
    gameObject().GetComponentsInChildren(points, true);
    for (MissionPoint* p : points) {
        _missionPoints.emplace_back(p);
        if (engine::Button* b = p->Button.Get()) {
            // The listener holds a Ref and resolves it at the press; OnNodeClick ignores a null
            // node.
            engine::Ref<MissionPoint> node(p);
            b->OnClick.AddListener([this, node] { OnNodeClick(node.Get()); });
        }
    }
}

void SelectStage::Open() {
    GameState::Open();
    Bind();
    ::MainController* main = GameState::MainController();
    // Comes before the boxes, nodes and endless gate are drawn, since they read the stage data
    // this check works on.
    if (main) main->CheckStageAvailable();
    DataGame& game = Game();
    for (size_t j = 0; j < BoxsReward.size(); ++j) {
        engine::Button* b = BoxsReward[j].Get();
        if (!b) continue;
        engine::Transform& t = b->transform();
        // The swing and pulse below loop without end, so those from an earlier opening are stopped
        // and the transform reset before the box is drawn again. Otherwise they would keep running
        // on top of the new ones, or on a box that no longer qualifies.
        engine::Tweens::Kill(b->gameObject());
        t.SetLocalEulerAngles(glm::vec3(0.0f));
        t.SetLocalScale(glm::vec3(1.0f));
        const bool taken = j < game.ReceiveLevelReward.size() && game.ReceiveLevelReward[j];
        b->gameObject().SetActive(!taken);
        if (!taken && IsBoxEarned(static_cast<int>(j))) {
            // An earned box starts at -10 degrees and swings to 10 and back, 0.3 s each way, while
            // its scale pulses between 1 and 0.9, starting 0.15 s later so the two motions are out
            // of step.
            t.SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, -10.0f));
            engine::Tweens::LocalRotate(t, 10.0f, 0.3f).SetLoops(-1, engine::LoopType::Yoyo);
            engine::Tweens::Scale(t, 0.9f, 0.3f).SetDelay(0.15f).SetLoops(-1, engine::LoopType::Yoyo);
        }
    }
    if (main) main->ShowSwipeMenu(false);
    // The nodes must be collected before SetInfo, SetMapFocus and GetMissionPoint, which work on
    // _missionPoints.
    CollectPoints();
    for (auto& ref : _missionPoints)
        if (MissionPoint* p = ref.Get()) p->SetInfo(StageAt(p->Id));
    SetMapFocus(game.CurrentStage, false);
    SetMapTo(GetMissionPoint(game.CurrentStage));
    if (engine::Text* t = TextStar.Get()) t->SetText(std::to_string(DataManager::Instance().CountStars()));
    std::vector<::StarChest*> chests;
    gameObject().GetComponentsInChildren(chests, true);
    for (::StarChest* chest : chests)
        chest->SetProgress(Game().StarColect);
    const StageInfo* gate = StageAt(_endlessRq);
    const bool endless = gate && gate->IsOpen;
    if (engine::GameObject* g = EndlessEnable.Get()) g->SetActive(endless);
    if (engine::GameObject* g = EndlessDisable.Get()) g->SetActive(!endless);
    // The star panel, then the endless entry, slide in by their own width.
    auto slideIn = [](engine::RectTransform* rect, float delay) {
        if (!rect) return;
        engine::Tweens::Kill(*rect);
        // Starts one panel width to the right of x = 0 and then slides to 0: a panel 300 wide
        // starts at x = 300. The kill above keeps a slide from an earlier opening from pulling
        // against this one.
        rect->SetAnchoredPosition({rect->GetRect().Width, rect->AnchoredPosition().y});
        engine::UiTweens::AnchorPosX(*rect, 0.0f, 0.3f).SetDelay(delay);
    };
    slideIn(StarPanel.Get(), 0.1f);
    // The slide moves the parent of EndlessDisable rather than the object itself, so it doesn't
    // depend on whether the locked state is the one showing.
    if (engine::GameObject* locked = EndlessDisable.Get())
        if (engine::Transform* entry = locked->transform().Parent())
            slideIn(entry->gameObject().GetComponent<engine::RectTransform>(), 0.3f);
}

// Moves the focus to the node with this id. Without a flight the marker jumps there and
// CurrentStage is set with no lock check, so the caller must have checked the lock; with a flight,
// a locked node leaves marker and CurrentStage alone. When no node matches, the id is still
// recorded in _idFocus.
void SelectStage::SetMapFocus(int id, bool isFly) {
    _idFocus = id;
    for (auto& ref : _missionPoints)
        if (MissionPoint* p = ref.Get(); p && p->Id != id) p->SetFocus(false);
    MissionPoint* node = GetMissionPoint(id);
    engine::Transform* marker = ImageFocus.Get();
    if (!node) return;
    // The sum of both local positions is in the space of the node's parent, so the marker's own
    // parent has to share that space.
    glm::vec3 spot = node->transform().LocalPosition();
    if (engine::Transform* seat = node->ShipTranform.Get()) spot += seat->LocalPosition();
    if (!isFly) {
        if (marker) marker->SetLocalPosition(spot);
        node->SetFocus(true);
        Game().CurrentStage = id;
    } else if (!node->IsLock) {
        if (marker) engine::Tweens::LocalMove(*marker, spot, FLY_TIME);
        node->SetFocus(true);
        Game().CurrentStage = id;
    }
}

MissionPoint* SelectStage::GetMissionPoint(int id) const {
    for (auto& ref : _missionPoints)
        if (MissionPoint* p = ref.Get(); p && p->Id == id) return p;
    return nullptr;
}

// Scrolls the content so that the node sits mid-view. With a view 1000 high and content 5000 high,
// a node at y 1200 gives -1200 + 500 = -700. A node at y 300 gives 200, held to 0, and one at y
// 4800 gives -4300, held to -4000.
void SelectStage::SetMapTo(MissionPoint* missionPoint) {
    engine::ScrollRect* scroll = ScrollRect.Get();
    if (!missionPoint || !scroll) return;
    engine::RectTransform* content = scroll->Content.Get();
    engine::RectTransform* view = scroll->Viewport.Get()
                                      ? scroll->Viewport.Get()
                                      : scroll->gameObject().GetComponent<engine::RectTransform>();
    if (!content || !view) return;
    // Ends leftover scrolling, which would carry the content away from the position set below.
    scroll->StopMovement();
    const float viewHeight = view->GetRect().Height;
    float y = -missionPoint->transform().LocalPosition().y + viewHeight * 0.5f;
    // Never past either end of the map.
    const float lowest = std::min(0.0f, viewHeight - content->GetRect().Height);
    y = std::clamp(y, lowest, 0.0f);
    content->SetAnchoredPosition({content->AnchoredPosition().x, y});
}

void SelectStage::Sellect() {
    if (::MainController* main = GameState::MainController()) main->GoHome(true);
}

void SelectStage::OnNodeClick(MissionPoint* node) {
    if (!node) return;
    const StageInfo* info = StageAt(node->Id);
    if (!info) return;
    if (!node->IsLock) {
        _idFocus = node->Id;
        SetMapFocus(_idFocus, false);
        Close();
        if (::MainController* main = GameState::MainController())
            if (::StartGame* start = main->StartGame.Get()) start->Open();
        return;
    }
    // A star requirement of 0 means that stars are not what holds the node back, so the toast
    // speaks of the unlock order instead.
    const int require = info->StarRequire();
    if (require == 0)
        ShowToast(std::string(TextData::UNLOCK_ORDER));
    else
        ShowToast(TextData::Format(TextData::STAR_REQUIRE, require));
}
