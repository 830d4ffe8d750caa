#pragma once
// Drives the "WeaponGallery" scene, a look at the guns: flies the chosen ship, wing ship and core
// at full power and the chosen part level, and keeps the scene's enemies alive and listed so
// their guns and the homing shots have something to do. Not used by the game itself.
#include "engine/Component.h"
#include "engine/Ref.h"

#include <vector>

class MainPart;

class WeaponGallery : public engine::Component {
    SKYVANE_COMPONENT(WeaponGallery)
public:
    int Ship = 0;
    int TinyShip = 0;
    int PowerCore = 1;
    int PartLevel = 10; // of every player part; 10 shows the extra gun and the wing beam
    int Booster = 6;
    int EnemyLevel = 5;
    // Wing ships placed in the scene beside the group (another kind than the group's own pair):
    // set up at PartLevel with the fighter as their ship, so they fire too.
    std::vector<engine::Ref<MainPart>> Escorts;

    void Start() override;
    void Visit(engine::FieldVisitor& v) override;
};
