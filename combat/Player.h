#pragma once
// The player's ship group: fighter, two wing ships, power core and drone. Builds and rebuilds
// the pieces from their templates, links them, and applies collected items.
#include "engine/AssetRef.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <vector>

namespace engine {
class GameObject;
}
class Drone;
class MainFighter;
class MainPart;
class PowerCore;
class Shield;

class Player : public engine::Component {
    SKYVANE_COMPONENT(Player)
public:
    using Template = engine::AssetRef<engine::GameObject>;

    std::vector<Template> PrefabMainFightter; // by ship id
    std::vector<Template> PrefabTinyShip;     // by wing id
    std::vector<Template> PrefabDrone;        // by drone id
    std::vector<Template> PrefabPowercore;    // by core id
    engine::Ref<::MainFighter> MainFighter;
    engine::Ref<::MainPart> TinyL, TinyR;
    engine::Ref<::Drone> Drone; // may be absent
    engine::Ref<::PowerCore> PowerCore;
    int CurrentShip = 0;
    int CurrentTinyShip = 0;
    int CurrentPowerCore = 0;
    engine::Ref<engine::GameObject> MagnetPower; // magnet-booster visual following the fighter
    engine::Ref<::Shield> Shield;
    Template ClearEnemyPrefab;

    // The play scene's group, or null.
    static Player* Instance();

    void SetUpPlayer();
    // Each keeps the fighter's HP percentage and booster counter. An id without a template is
    // logged and the current piece stays. False then.
    bool ChangeShip(int id);
    bool ChangeTinyShip(int id);
    bool ChangePowercore(int id);
    void AppearDrone(int id);
    void ExcRegenItem();
    void ExcAuraItem();
    void ActiveClearEnemy();

    void Awake() override;
    void OnDestroy() override;
    void Visit(engine::FieldVisitor& v) override;

private:
    struct Kept {
        float HpPercent = 100;
        int Booster = 0;
        bool Valid = false;
    };
    Kept Remember() const;
    void Restore(const Kept& kept);

    static inline engine::Ref<Player> _instance;
};
