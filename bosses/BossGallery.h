#pragma once
// Drives the "BossGallery" scene, a look at the bosses: every boss template listed is placed,
// levelled and kept alive with all its parts revealed, hittable and firing (their own opening
// choreography is stopped so the picture holds still). The fighter is immortal. Not used by the
// game itself.
#include "engine/AssetRef.h"
#include "engine/Component.h"
#include "engine/Content.h" // loads AssetRef<GameObject> templates
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <glm/vec2.hpp>
#include <vector>

class Boss;

class BossGallery : public engine::Component {
    SKYVANE_COMPONENT(BossGallery)
public:
    std::vector<engine::AssetRef<engine::GameObject>> Bosses;
    std::vector<glm::vec2> Places; // one per boss; missing places stack down the field
    float Scale = 1.0f;
    int Level = 5;

    const std::vector<engine::Ref<Boss>>& Placed() const { return _placed; }

    void Start() override;
    // Heals every part: the fighter's shots land but nothing falls.
    void Update() override;
    void Visit(engine::FieldVisitor& v) override;

private:
    engine::Routine RevealAll();

    std::vector<engine::Ref<Boss>> _placed;
};
