#pragma once
// The one long-lived object of the game: made in the "Load" scene, kept across every scene
// change, it carries the global services as children and hands them out through static fields.
// It also answers the app's pause, resume and quit by saving the document.
#include "app/BaseController.h"
#include "engine/Signal.h"
#include "rules/PurchaseRules.h"

#include <functional>
#include <glm/vec2.hpp>
#include <string>

class DialogManager;
class ScreenManager;
class AudioController;
class AdsController;
class PurchaseController;
class AnalyticsController;
class PlayServiceController;
class PrefabController;
class APIHelper;

// What one purchase granted, for the screens that show it.
class GameController : public BaseController {
    SKYVANE_COMPONENT(GameController)
public:
    // The design size of every layout.
    static constexpr float SCREEN_GRAPHIC_WIDTH = 720.0f;
    static constexpr float SCREEN_GRAPHIC_HEIGHT = 1280.0f;
    // Above this width/height ratio a screen is a wide phone (the layout is fitted by height).
    static constexpr float WIDE_RATIO = 0.57f;

    // The services, collected from the children when the controller is created. Weak handles:
    // they test false once their object is gone (a world torn down in a test).
    static inline engine::Ref<::DialogManager> DialogManager;
    static inline engine::Ref<::ScreenManager> ScreenManager;
    static inline engine::Ref<::AudioController> AudioController;
    static inline engine::Ref<::AdsController> AdsController;
    static inline engine::Ref<::PurchaseController> PurchaseController;
    static inline engine::Ref<::AnalyticsController> AnalyticsController;
    static inline engine::Ref<::PlayServiceController> PlayServiceController;
    static inline engine::Ref<::PrefabController> PrefabController;
    static inline engine::Ref<::APIHelper> APIHelper;

    // SCREEN_GRAPHIC_HEIGHT divided by the screen height in pixels, set at creation.
    float CanvasScale = 1.0f;
    float HexaScale = 1.0f;
    // Store addresses (authored; empty until the game is listed in a store).
    std::string GameLink;
    std::string StoreLink;

    static GameController* Instance();

    // The screen is a wide phone: width / height > 0.57.
    static bool WidePhone();
    static bool WidePhone(glm::vec2 screenPixels);
    // The layout size in design units: by height (h = 1280) on a wide phone, else by width (w = 720).
    static glm::vec2 TrulySizeScreen();
    static glm::vec2 TrulySizeScreen(glm::vec2 screenPixels);
    // The screen in pixels: the frame being drawn, or the design size when nothing draws.
    static glm::vec2 ScreenPixels();

    // Spends `price` coins (byGold) or gems. With too little, nothing changes, the notice
    // "NOT ENOUGHT COIN." / "NOT ENOUGHT GEM." titled "OPPS!" opens and the result is false.
    static bool Purchase(bool byGold, int price);
    // The notice of a price that could not be paid.
    static void RefusePurchase(bool byGold);

    // Grants a paid product to the live document (the store layer calls this through
    // PurchaseController::Granter) by PurchaseRules::GrantProduct, the part offer going to the
    // rules service's CurrentOfferPart. Every paid id is reported to analytics, and every grant
    // announced on PurchaseGranted (the shop's dialogs listen).
    static PurchaseGrant PurchaseSuccess(const std::string& id);
    static inline engine::Signal<const PurchaseGrant&> PurchaseGranted;

    // Tells the player, once, what went wrong with the save (it could not be read, was damaged,
    // is in use by another copy, could not be written) and where the old file lies, in the
    // notice dialog. False when nothing was waiting (or there is no dialog to show it in; the
    // log has said it already). The scene flow calls it whenever the home scene has opened;
    // any screen outside a match may call it.
    static bool ShowSaveNotice();
    // Takes back a shown "could not be saved" notice once saving works again.
    static void WithdrawSaveNotice();

    std::string LinkGame() const { return GameLink; }
    std::string LinkStore() const { return StoreLink; }
    // Opens an http(s) address in the system browser. The address is handed over as one
    // argument, never through a shell. False (logged) when it is empty, not http(s) or cannot open.
    static bool OpenURL(const std::string& url);

    void Visit(engine::FieldVisitor& v) override {
        v.Field("HexaScale", HexaScale);
        v.Field("GameLink", GameLink);
        v.Field("StoreLink", StoreLink);
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;

private:
    // Stores the moment in LastOnlineTime (pause, quit) and writes the document.
    static void SaveOnline(bool stampTime);

    static inline engine::Ref<GameController> _gameController;
    // The shown notice while it tells of a failing save (empty otherwise).
    static inline std::string _failingSaveNotice;
};
