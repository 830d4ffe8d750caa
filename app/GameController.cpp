#include "app/GameController.h"

#include "app/AudioController.h"
#include "app/ScreenManager.h"
#include "data/DataManager.h"
#include "data/DateTime.h"
#include "data/GameClock.h"
#include "data/Grant.h"
#include "data/Preference.h"
#include "engine/ComponentRegistry.h"
#include "engine/FindObjects.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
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
    for (auto& c : root.Components())
        if (std::string_view(c->TypeName()) == typeName) return c.get();
    for (engine::Transform* child : root.transform().Children())
        if (engine::Component* c = FindInChildren(child->gameObject(), typeName)) return c;
    return nullptr;
}

template <class T> void Collect(engine::Ref<T>& field, engine::GameObject& root) {
    field.Reset();
    if (T* found = root.GetComponentInChildren<T>(true)) field = found;
}

// For services whose class lives in a later folder: the handle is taken by type name.
template <class T> void CollectByName(engine::Ref<T>& field, engine::GameObject& root, const char* typeName) {
    engine::BindFoundByName(field, FindInChildren(root, typeName));
}

} // namespace

GameController* GameController::Instance() {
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
    Profile& profile = Preference::Instance().DataGame.PlayerProfile;
    int& balance = byGold ? profile.Coin : profile.Gem;
    if (balance >= price) {
        balance -= price;
        return true;
    }
    const char* notice = byGold ? "NOT ENOUGHT COIN." : "NOT ENOUGHT GEM.";
    DialogNoti* dialog = DialogManager ? DialogManager->DialogNoti() : nullptr;
    if (dialog)
        dialog->Show(notice, "OPPS!", glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    else
        engine::Log::Warning("Purchase refused ({}), and there is no notice dialog to say so", notice);
    return false;
}

PurchaseGrant GameController::PurchaseSuccess(const std::string& id) {
    DataManager& rules = DataManager::Instance();
    DataGame& game = Preference::Instance().DataGame;
    Profile& profile = game.PlayerProfile;
    const ::ProductInfo* product = rules.GetProductInfo(id);
    PurchaseGrant grant;
    grant.ProductId = id;
    grant.CatalogueId = product ? product->Id : -1;
    if (::AnalyticsController* analytics = AnalyticsController.Get())
        analytics->LogEventPurchase(id, product ? static_cast<int>(std::lround(product->Price)) : 0);
    if (id == PurchaseController::OfferPackage) {
        engine::Log::Info("测试2");
        grant.Gems = 1000, grant.VipPoints = 1000, grant.Coins = 250000;
        AddSaturated(profile.Gem, grant.Gems);
        rules.AddVipPoint(grant.VipPoints);
        AddSaturated(profile.Coin, grant.Coins);
        // One evolution step; the last rank stays the last.
        if (Part* part = rules.CurrentOfferPart) part->Rank = std::min(part->Rank + 1, 2);
    } else if (id == PurchaseController::StarterPackage) {
        if (game.StarterPackPurchased) {
            engine::Log::Warning("the starter package was bought already; not granted again");
            return grant;
        }
        grant.Gems = 2000, grant.VipPoints = 1000, grant.Coins = 100000;
        AddSaturated(profile.Gem, grant.Gems);
        rules.AddVipPoint(grant.VipPoints);
        AddSaturated(profile.Coin, grant.Coins);
        game.StarterPackPurchased = true;
        engine::Log::Info("测试1");
    } else if (product) {
        int64_t gems = product->Value;
        if (id == game.ProductSale && !game.PurchaseSale) {
            game.PurchaseSale = true;
            grant.SaleApplied = true;
            gems *= std::max(1, game.SaleValue);
        }
        grant.Gems = static_cast<int>(std::min<int64_t>(gems, std::numeric_limits<int>::max()));
        grant.VipPoints = product->VipPoint;
        AddSaturated(profile.Gem, gems);
        rules.AddVipPoint(grant.VipPoints);
        if (id == PurchaseController::ProductPremium) {
            game.IsPremium = true;
            game.TimeBuyPremium = GameClock::Now().ToPacked();
            rules.UpdatePremium();
        }
    } else {
        return grant;
    }
    if (OnPurchaseGranted) OnPurchaseGranted(grant);
    return grant;
}

bool GameController::OpenURL(const std::string& url) {
    // Only web addresses: anything else (file:, a program name) is not a store page.
    std::string_view u(url);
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
    if (!noti) {
        engine::Log::Warning("the save notice has no dialog to show it: {}", notice->Content);
        return false;
    }
    noti->Show(notice->Content, notice->Title);
    engine::Log::Info("save notice shown: {}", notice->Content);
    return true;
}

void GameController::Awake() {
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
    APIHelper.Reset();
    for (auto& c : root.Components())
        if (std::string_view(c->TypeName()) == "APIHelper") engine::BindFoundByName(APIHelper, c.get());
}

void GameController::Start() {
    BaseController::Start();
    if (_gameController.Get() != this) return;
    // The screen never dims while the game runs.
    SDL_DisableScreenSaver();
    engine::DontDestroyOnLoad(GetGameObject());
}

void GameController::OnDestroy() {
    if (_gameController.Get() != this) return;
    _gameController.Reset();
    ::PurchaseController::Granter = nullptr;
}

void GameController::SaveOnline(bool stampTime) {
    Preference& preference = Preference::Instance();
    if (stampTime) preference.DataGame.LastOnlineTime = GameClock::Now().Ticks();
    preference.SaveData();
}

void GameController::OnApplicationPause(bool pause) {
    if (_gameController.Get() != this) return;
    SaveOnline(pause);
}

void GameController::OnApplicationQuit() {
    if (_gameController.Get() != this) return;
    SaveOnline(true);
}
