#pragma once
// Owner of every dialog. Each dialog kind is a property that creates the dialog from its
// authored template on first use (inactive, under ParentDialog) and returns the same instance
// ever after. Also plays the reward bursts: coins, gems, energy or one item flying to a counter.
//
// The manager is a child of the persistent GameController, so the loading screen survives
// scene changes; the other dialogs belong to the scene they were opened in and are destroyed
// when the next scene has loaded (DestroySceneDialogs), as a scene's dialogs should.
//
// The properties are templates whose type argument defaults to the dialog class, so this header
// needs no dialog header: `GameController::DialogManager->DialogVictory()->Show(...)` compiles
// wherever DialogVictory.h is included. A kind whose template is not authored (yet) logs that
// and gives null.
#include "app/BaseController.h"
#include "engine/AssetRef.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

class Popup;
namespace engine {
class Image;
class RectTransform;
} // namespace engine

// The dialog kinds in declared order: class (= property name), template field, cache field.
#define SKYVANE_DIALOG_TABLE(X)                                                                              \
    X(DialogVictory, VictoryPrefab, _dialogVictory)                                                          \
    X(DialogLoad, LoadPrefab, _dialogLoad)                                                                   \
    X(DialogSelectPart, SelectPartPrefab, _dialogSelectPart)                                                 \
    X(DialogPause, PausePrefab, _dialogPause)                                                                \
    X(DialogReplacePlane, ReplacePlanePrefab, _dialogReplacePlane)                                           \
    X(DialogNoti, NotiPrefab, _dialogNoti)                                                                   \
    X(DialogBuyBooster, BuyBoosterPrefab, _dialogBuyBooster)                                                 \
    X(DialogSetting, SettingPrefab, _dialogSetting)                                                          \
    X(DialogAboutUs, AboutUsPrefab, _dialogAboutUs)                                                          \
    X(DialogSecondChance, SecondChancePrefab, _dialogSecondChance)                                           \
    X(DialogDailyBonus, DailyBonusPrefab, _dialogDailyBonus)                                                 \
    X(DialogOpenChest, OpenChestPrefab, _dialogOpenChest)                                                    \
    X(Toast, ToastPrefab, _toast)                                                                            \
    X(DialogGameOver, GameOverPrefab, _dialogGameOver)                                                       \
    X(DialogVip, VipPrefab, _dialogVip)                                                                      \
    X(DialogPurchaseSuccess, PurchaseSuccessPrefab, _dialogPurchaseSuccess)                                  \
    X(DialogPlayerSaid, PlayerSaidPrefab, _dialogPlayerSaid)                                                 \
    X(DialogPremium, PremiumPrefab, _dialogPremium)                                                          \
    X(DialogBuyEnergy, BuyEnergyPrefab, _dialogBuyEnergy)                                                    \
    X(DialogDailyPremium, DailyPremiumPrefab, _dialogDailyPremium)                                           \
    X(DialogRank, RankPrefab, _dialogRank)                                                                   \
    X(TutorialController, TutorialPrefab, _tutorialController)                                               \
    X(DialogEvolution, EvolutionPrefab, _dialogEvolution)                                                    \
    X(DialogInstantEvolution, InstantEvolutionPrefab, _dialogInstantEvolution)                               \
    X(DialogNewDevice, NewDevicePrefab, _dialogNewDevice)                                                    \
    X(DialogBox, BoxPrefab, _dialogBox)                                                                      \
    X(DialogOpenBox, OpenBoxPrefab, _dialogOpenBox)                                                          \
    X(DialogDropRate, DropRatePrefab, _dialogDropRate)                                                       \
    X(DialogConfirmPurchase, ConfirmPurchasePrefab, _dialogConfirmPurchase)                                  \
    X(DialogRateUs, RateUsPrefab, _dialogRateUs)                                                             \
    X(DialogStarterPackage, StarterPackage, _dialogStarterPackage)                                           \
    X(DialogDrone, DronesPrefab, _dialogDrone)                                                               \
    X(DialogWait, WaitPrefab, _dialogWait)                                                                   \
    X(DialogBossWarning, BossWarningPrefab, _dialogBossWarning)

#define SKYVANE_DIALOG_DECLARE(Type, Prefab, Cache) class Type;
SKYVANE_DIALOG_TABLE(SKYVANE_DIALOG_DECLARE)
#undef SKYVANE_DIALOG_DECLARE

class DialogManager : public BaseController {
    SKYVANE_COMPONENT(DialogManager)
public:
    // Reward bursts: how many images (random, upper bound excluded) and how they fly.
    static constexpr int BURST_MIN = 10;
    static constexpr int BURST_MAX = 20;
    static constexpr const char* COIN_FLY_SOUND = "Audios/Effect/coin_fly";

    // Every dialog created so far, in creation order.
    std::vector<engine::Ref<Popup>> ListDialogs;
    // Where dialogs and flying reward images are created.
    engine::Ref<engine::RectTransform> ParentDialog;

#define SKYVANE_DIALOG_TEMPLATE(Type, Prefab, Cache) engine::AssetRef<engine::GameObject> Prefab;
    SKYVANE_DIALOG_TABLE(SKYVANE_DIALOG_TEMPLATE)
#undef SKYVANE_DIALOG_TEMPLATE

    engine::AssetRef<engine::Sprite> CoinSprite;
    engine::AssetRef<engine::Sprite> GemSprite;
    engine::AssetRef<engine::Sprite> EnergySprite;

    void Visit(engine::FieldVisitor& v) override;

    // The dialog properties: DialogVictory(), DialogLoad(), ..., Toast(), ... (table above).
#define SKYVANE_DIALOG_PROPERTY(Type, Prefab, Cache)                                                         \
    template <class T = ::Type> T* Type() {                                                                  \
        return Get<T>(Cache, Prefab, #Type, #Prefab);                                                        \
    }
    SKYVANE_DIALOG_TABLE(SKYVANE_DIALOG_PROPERTY)
#undef SKYVANE_DIALOG_PROPERTY

    // Hide() of every dialog whose own object is active.
    void HideAllDialog();
    // Dialogs whose own object is active.
    int GetNumberActiveDialog() const;
    // The open dialog drawn over the others (the last shown), or null.
    Popup* TopmostDialog() const;
    // Destroys the dialogs of the scene that was replaced (all but the loading screen) and forgets them.
    void DestroySceneDialogs();

    // 10 to 19 coin, gem or energy images fly from the world point `position` to the home
    // screen's counter (the world origin outside the home scene).
    void StartCoinEffect(glm::vec2 position);
    void StartGemEffect(glm::vec2 position);
    void StartEnergyEffect(glm::vec2 position);
    // The burst itself, for any sprite and target (scaled time).
    void StartMoneyEffect(glm::vec2 position, engine::Sprite* sprite, glm::vec3 endPosition, int num);
    // One image spins and flies from `position` to `endPosition` and shrinks away.
    void StartItemEffect(engine::Sprite* sprite, glm::vec3 position, glm::vec3 endPosition);

    // Where a burst of that counter flies to: the home screen's CoinImage, GemImage or
    // EnergyImage, or the world origin without a home screen.
    static glm::vec3 CounterPosition(const char* counterField);

private:
    Popup* createDialog(engine::AssetRef<engine::GameObject>& prefab, const char* kind, const char* field);
    Popup* Resolve(engine::Ref<Popup>& cache, engine::AssetRef<engine::GameObject>& prefab, const char* kind,
                   const char* field);
    static void LogWrongType(const char* kind, const char* field);
    template <class T>
    T* Get(engine::Ref<Popup>& cache, engine::AssetRef<engine::GameObject>& prefab, const char* kind,
           const char* field) {
        Popup* p = Resolve(cache, prefab, kind, field);
        if (!p) return nullptr;
        T* typed = dynamic_cast<T*>(p);
        if (!typed) LogWrongType(kind, field);
        return typed;
    }

#define SKYVANE_DIALOG_CACHE(Type, Prefab, Cache) engine::Ref<Popup> Cache;
    SKYVANE_DIALOG_TABLE(SKYVANE_DIALOG_CACHE)
#undef SKYVANE_DIALOG_CACHE
};
