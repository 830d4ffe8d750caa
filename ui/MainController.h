#pragma once
// The controller of the "Main" scene: the top bar (energy, coins, gems and their buttons), the
// five-page swipe menu with its tab bar, and the full-screen states that open over it (stage
// map, start dialogs, result screens). Once a second it regenerates energy and checks the
// premium period; it raises the notification dots, shows the banner advert on every new
// touch, and is where a match comes back to.
#include "app/StageController.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace engine
class GameState;
class Home;
class SelectStage;
class StartGame;
class StartGameEndless;
class SwipeMenu;
class Tab;
class UpgradePanel;
class DataGame;

class MainController : public StageController {
    SKYVANE_COMPONENT(MainController)
public:
    static constexpr int HOME_TAB = 2;
    static constexpr int UPGRADE_TAB = 1;
    static constexpr int SHOP_TAB = 4;

    engine::Ref<engine::RectTransform> RectTransform;
    engine::Ref<::Tab> TabOption;
    engine::Ref<::SelectStage> SelectStage;
    engine::Ref<::StartGame> StartGame;
    engine::Ref<::StartGameEndless> StartGameEndless;
    engine::Ref<::Home> Home;
    engine::Ref<::UpgradePanel> UpgradePanel;  // page 1
    engine::Ref<engine::GameObject> ShopPanel; // page 4
    engine::Ref<GameState> GameVictory;
    engine::Ref<GameState> GameDefeat;
    engine::Ref<engine::Text> TextEnergy, TextCoins, TextGems, TextEnergyCountDown;
    engine::Ref<::SwipeMenu> SwipeMenu;
    engine::Ref<engine::Button> ButtonAddCoin, ButtonAddGem, ButtonAddEnergy;
    engine::Ref<engine::Image> CoinImage, GemImage, EnergyImage;
    engine::Ref<engine::Button> ButtonSetting;
    engine::Ref<engine::Image> DotAchievement, DotShop;

    bool IsDailyQuestWarning = false;
    bool IsAchievementWarning = false;

    void Visit(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnStageOpen() override;
    // Escape with no Cancel button to press: a side page of the swipe menu goes to the home page.
    void Back();

    void CheckStageAvailable();
    void SetEnergy(int energy);
    void SetCoin(int coin);
    void SetGem(int gem);
    void SetStars(int) {}
    void CheckEnergy();
    void CheckPremium();
    void CheckDailyPremium();
    void CheckAchievementAndQuest();
    void On_ShowBanner();
    void Play();
    // false: the swipe menu; true: the swipe menu hidden and the stage map open.
    void GoHome(bool isStartGame);
    void AfterPlayEndless();
    // Shows or hides the swipe menu with its tab bar.
    void ShowSwipeMenu(bool show);

    // Brings values of a damaged or foreign save that the screens index by (the current stage,
    // the chosen modes, booster counts) into range; returns what was changed, each logged.
    static std::vector<std::string> ClampForDisplay(DataGame& game);

    // Opens the state of swipe page `index` (the quests and shop pages refresh on it).
    void OpenPage(int index);

    // The first-upgrade lesson: once the upgrade page has slid in (UPGRADE_TUTORIAL_DELAY),
    // the tutorial hand points at the main ship's coin upgrade, with no line.
    static constexpr float UPGRADE_TUTORIAL_DELAY = 0.75f;
    void PointAtShipUpgrade();

private:
    void JumpToShop(float verticalPosition);
    float _time = 1.0f;
};
