/*
 * Turns a shower's settings into pooled rocks in one pass, then destroys the group object.
 * SpawnMeteorite takes the field from FieldBorders, a template per rock from ChooseTemplate and
 * the final look from ShapeBody. The static helpers hold no state.
 */
#include "match/MeteoriteGroup.h"

#include "combat/Meteorite.h"
#include "combat/PlayerMoving.h"
#include "combat/TuNDPool.h"
#include "engine/ComponentRegistry.h"
#include "engine/FindObjects.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"

SKYVANE_REGISTER_COMPONENT(MeteoriteGroup);

const engine::GameObject*
MeteoriteGroup::ChooseTemplate(const std::vector<engine::AssetRef<engine::GameObject>>& ojs,
                               MateoriteGroupType type) {
    if (ojs.empty()) return nullptr;
    const int n = static_cast<int>(ojs.size());
    int index = static_cast<int>(type);
    // MIX is tested by name because its value 3 would be a valid index in a list of four. With
    // three templates a sized shower gets its own size in 3/4 + 1/4 * 1/3 = 5/6 of the picks.
    if (type == MateoriteGroupType::MIX || index >= n) index = engine::Random::Range(0, n);
    // A quarter of the rocks of a sized shower are of any size, so no shower looks uniform.
    else if (engine::Random::Range(0, 4) == 0)
        index = engine::Random::Range(0, n);
    return ojs[index].Get();
}

Borders MeteoriteGroup::FieldBorders() {
    Borders b;
    if (auto* moving = engine::FindObjectOfType<PlayerMoving>(true)) b = moving->Borders;
    // One empty or inverted axis replaces all four borders, so callers get a positive span.
    if (b.MaxX <= b.MinX || b.MaxY <= b.MinY) {
        // No fighter (or its borders not worked out yet): the 9:16 field of the play camera.
        b.MinX = -3.1f;
        b.MaxX = 3.1f;
        b.MinY = -5.9f;
        b.MaxY = 5.9f;
    }
    return b;
}

void MeteoriteGroup::ShapeBody(Meteorite& meteorite, bool rotate) {
    engine::GameObject* body = meteorite.Body.Get();
    if (!body) return;
    engine::Transform& t = body->transform();
    if (rotate)
        t.SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, static_cast<float>(engine::Random::Range(-5, 5))));
    float sx = engine::Random::Range(0.9f, 1.0f);
    // A negative x scale mirrors the body, giving more variety from the same template.
    if (engine::Random::Range(0, 2) == 0) sx = -sx;
    t.SetLocalScale(glm::vec3(sx, engine::Random::Range(0.9f, 1.0f), 1.0f));
}

void MeteoriteGroup::SpawnMeteorite() {
    const Borders b = FieldBorders();
    // Rocks hang under the group's parent, not the group, so they outlive its destruction below.
    engine::Transform* parent = transform().Parent();
    float y = b.MaxY + 2.0f;
    for (int row = 0; row < NumWave; ++row) {
        float gap = 1.5f;
        int n = engine::Random::Range(5, 10);
        if (Type == MateoriteGroupType::SMALL) {
            n = engine::Random::Range(9, 14);
            gap = 1.0f;
        } else if (Type == MateoriteGroupType::BIG) {
            n = engine::Random::Range(4, 7);
        }
        const float span = b.MaxX - b.MinX;
        for (int j = 0; j < n; ++j) {
            const engine::GameObject* prefab = ChooseTemplate(MeteoriteOjs, Type);
            if (!prefab) continue;
            engine::GameObject* rock = TuNDPool::Spawn(prefab, parent);
            auto* meteorite = rock ? rock->GetComponent<Meteorite>() : nullptr;
            if (!meteorite) continue;
            meteorite->SetLevel(Level);
            // Each rock gets a random place within its own slot, which spreads the row without
            // large clusters. With borders of -3.1 and 3.1 and n = 5 a slot is 1.24 wide, so j = 2
            // lands between -0.62 and 0.62.
            float x = b.MinX + span * static_cast<float>(j) / static_cast<float>(n) +
                      engine::Random::Range(0.0f, span / static_cast<float>(n));
            rock->transform().SetPosition(glm::vec3(x, y, 0.0f));
            rock->transform().SetRotation(prefab->transform().Rotation());
            ShapeBody(*meteorite, true);
        }
        // For a gap of 1.5 the next row starts 1.8 to 2.7 higher.
        y += gap + engine::Random::Range(0.3f, 1.2f);
    }
    engine::Destroy(GetGameObject());
}

void MeteoriteGroup::Visit(engine::FieldVisitor& v) {
    IngameObject::Visit(v);
    v.Field("MeteoriteOjs", MeteoriteOjs);
    v.Field("NumWave", NumWave);
    v.Field("Type", Type);
    v.Field("Level", Level);
}
