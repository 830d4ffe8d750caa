/*
 * Gathers the game's services from the children of one live controller into static handles,
 * through which other code can reach them without an instance. Awake decides which instance is the
 * live one, and the later lifecycle methods return early for a copy, so only the live one saves or
 * clears the shared state. Purchases and saves work on the one document in Preference, and notices
 * reach the player through the collected dialog manager.
 */
#include "app/GameController.h"

#include "app/AudioController.h"
#include "app/ScreenManager.h"
#include "data/DataManager.h"
#include "data/DateTime.h"
#include "data/GameClock.h"
#include "data/Preference.h"
#include "engine/ComponentRegistry.h"
#include "engine/FindObjects.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "services/AdsController.h"
#include "services/AnalyticsController.h"
#include "services/PurchaseController.h"
#include "ui/DialogManager.h"
#include "ui/DialogNoti.h"

#include <SDL.h>
#include <cmath>
#include <limits>
#include <string_view>

SKYVANE_REGISTER_COMPONENT(GameController);

namespace {

// The first component below `root` (itself included, inactive objects too) whose registered
// type name is `typeName`. Services of later folders are collected by name, so this file does
// not need their headers.
engine::Component* FindInChildren(engine::GameObject& root, std::string_view typeName) {
    // The object itself comes first, then each child's whole subtree in turn; the first match
    // wins.
    for (auto& c : root.Components())
        if (std::string_view(c->TypeName()) == typeName) return c.get();
    for (engine::Transform* child : root.transform().Children())
        if (engine::Component* c = FindInChildren(child->gameObject(), typeName)) return c;
    return nullptr;
}

template <class T> void Collect(engine::Ref<T>& field, engine::GameObject& root) {
    // Emptied first, so a service this root lacks does not leave the handle of an earlier
    // controller behind.
    field.Reset();
    if (T* found = root.GetComponentInChildren<T>(true)) field = found;
}

// For services whose class lives in a later folder: the handle is taken by type name.
template <class T> void CollectByName(engine::Ref<T>& field, engine::GameObject& root, const char* typeName) {
    engine::BindFoundByName(field, FindInChildren(root, typeName));
}

} // namespace

GameController* GameController::Instance() {
    // The search serves callers that come before Awake has run; the result is null when no
    // controller is found.
    if (!_gameController) _gameController = engine::FindObjectOfType<GameController>(true);
    return _gameController.Get();
}

bool GameController::WidePhone(glm::vec2 screenPixels) {
    return engine::Canvas::IsWide(screenPixels);
}

bool GameController::WidePhone() {
    return WidePhone(ScreenPixels());
}

glm::vec2 GameController::TrulySizeScreen(glm::vec2 screenPixels) {
    return engine::Canvas::LayoutSize(screenPixels);
}

glm::vec2 GameController::TrulySizeScreen() {
    return TrulySizeScreen(ScreenPixels());
}

glm::vec2 GameController::ScreenPixels() {
    return engine::Screen::Size();
}

bool GameController::Purchase(bool byGold, int price) {
    if (PurchaseRules::Spend(Preference::Instance().DataGame, byGold, price)) return true;
    RefusePurchase(byGold);
    return false;
}

void GameController::RefusePurchase(bool byGold) {
    const char* notice = byGold ? "NOT ENOUGHT COIN." : "NOT ENOUGHT GEM.";
    // No manager and a manager without the dialog end alike, in the log.
    DialogNoti* dialog = DialogManager ? DialogManager->DialogNoti() : nullptr;
    if (dialog)
        dialog->Show(notice, "OPPS!", glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    else
        engine::Log::Warning("Purchase refused ({}), and there is no notice dialog to say so", notice);
}

PurchaseGrant GameController::PurchaseSuccess(const std::string& id) {
    DataManager& rules = DataManager::Instance();
    const ::ProductInfo* product = rules.GetProductInfo(id);
    // Reported before the grant and whatever its outcome; a price of 4.99 goes out as 5, an
    // unknown id as 0.
    if (::AnalyticsController* analytics = AnalyticsController.Get())
        analytics->LogEventPurchase(id, product ? static_cast<int>(std::lround(product->Price)) : 0);
    const PurchaseGrant grant =
        PurchaseRules::GrantProduct(Preference::Instance().DataGame, id, rules.CurrentOfferPart);
    // Listeners run after the grant has been made, so they can read the new state from the
    // document.
    if (grant.Granted) PurchaseGranted.Emit(grant);
    return grant;
}

bool GameController::OpenURL(const std::string& url) {
    // Only web addresses: anything else (file:, a program name) is not a store page.
    std::string_view u(url);
    // The comparison is case-sensitive, and an empty address fails it too.
    if (!(u.starts_with("https://") || u.starts_with("http://"))) {
        engine::Log::Warning("not opening '{}': not a web address", url);
        return false;
    }
    // SDL starts the system's opener with the address as its single argument; no shell is involved.
    if (SDL_OpenURL(url.c_str()) != 0) {
        engine::Log::Warning("cannot open '{}': {}", url, SDL_GetError());
        return false;
    }
    return true;
}

bool GameController::ShowSaveNotice() {
    ::DialogManager* dialogs = DialogManager.Get();
    if (!dialogs) return false; // kept for a screen that can show it
    std::optional<Preference::Notice> notice = Preference::Instance().TakeNotice();
    if (!notice) return false;
    DialogNoti* noti = dialogs->DialogNoti();
    // The notice has already been taken from Preference, so the log carries its text.
    if (!noti) {
        engine::Log::Warning("the save notice has no dialog to show it: {}", notice->Content);
        return false;
    }
    noti->Show(notice->Content, notice->Title);
    engine::Log::Info("save notice shown: {}", notice->Content);
    // Holds text only while writes still fail; that tells WithdrawSaveNotice that there is
    // something to take back, and which text to look for.
    _failingSaveNotice = engine::PrefStore::Instance().WriteFailing() ? notice->Content : std::string();
    return true;
}

void GameController::WithdrawSaveNotice() {
    if (_failingSaveNotice.empty() || engine::PrefStore::Instance().WriteFailing()) return;
    const std::string shown = std::move(_failingSaveNotice);
    // A moved-from string may still hold text, and the next call must find it empty. The notice is
    // forgotten even when its dialog is gone.
    _failingSaveNotice.clear();
    ::DialogManager* dialogs = DialogManager.Get();
    DialogNoti* noti = dialogs ? dialogs->DialogNoti() : nullptr;
    // Only the notice as it was shown: a later one in the same dialog is not ours to close.
    if (noti && noti->gameObject().ActiveSelf() && noti->TextContent && noti->TextContent->GetText() == shown)
        noti->Hide();
}

void GameController::Awake() {
    // Instance may have found this very object before its Awake, so a filled handle alone does not
    // mark a copy. A copy leaves before the collecting below, which keeps the static handles on
    // the first controller's services.
    if (_gameController && _gameController.Get() != this) {
        // "Load" opened again: the controller of the first start carries on, with its services.
        engine::Log::Info("GameController already running; the copy in scene '{}' goes",
                          gameObject().GetScene() ? gameObject().GetScene()->Name() : "");
        engine::Destroy(GetGameObject());
        return;
    }
    _gameController = this;
    engine::Time::SetTargetFrameRate(60);
    glm::vec2 screen = ScreenPixels();
    // A height of 2560 pixels gives 1280 / 2560 = 0.5; a height of 0 would divide by zero and
    // falls back to 1.
    CanvasScale = screen.y > 0.0f ? SCREEN_GRAPHIC_HEIGHT / screen.y : 1.0f;

    engine::GameObject& root = gameObject();
    Collect(DialogManager, root);
    Collect(ScreenManager, root);
    Collect(AudioController, root);
    Collect(AdsController, root);
    Collect(AnalyticsController, root);
    Collect(PurchaseController, root);
    ::PurchaseController::Granter = [](const std::string& id) { PurchaseSuccess(id); };
    CollectByName(PlayServiceController, root, "PlayServiceController");
    CollectByName(PrefabController, root, "PrefabController");
    // Looked for on the root object only, not on its children.
    APIHelper.Reset();
    for (auto& c : root.Components())
        if (std::string_view(c->TypeName()) == "APIHelper") engine::BindFoundByName(APIHelper, c.get());
}

void GameController::Start() {
    BaseController::Start();
    // A copy turned away in Awake must not be kept across scenes.
    if (_gameController.Get() != this) return;
    // The screen never dims while the game runs.
    SDL_DisableScreenSaver();
    engine::DontDestroyOnLoad(GetGameObject());
}

void GameController::OnDestroy() {
    // The end of a copy must leave the running controller's handle and Granter in place.
    if (_gameController.Get() != this) return;
    _gameController.Reset();
    ::PurchaseController::Granter = nullptr;
}

void GameController::SaveOnline(bool stampTime) {
    Preference& preference = Preference::Instance();
    // Stamped before the save, so the written document carries the time.
    if (stampTime) preference.DataGame.LastOnlineTime = GameClock::Now().Ticks();
    preference.SaveData();
}

void GameController::OnApplicationPause(bool pause) {
    if (_gameController.Get() != this) return;
    // Pausing stamps the time; resuming saves without a stamp, so LastOnlineTime still tells when
    // the player left.
    SaveOnline(pause);
}

void GameController::OnApplicationQuit() {
    if (_gameController.Get() != this) return;
    SaveOnline(true);
}
