/*
 * Builds one whole slanted shower in a single call. SpawnMeteorite turns its own group, fills
 * NumWave rows with pooled rocks placed in the group's local space, hands each rock over to the
 * group's parent and finally destroys the group, so a group spawns just once. Rows stack upward
 * from 2 units above the field's top border, so later rows have farther to fall.
 */
#include "match/MeteoriteGroup2.h"

#include "combat/Meteorite.h"
#include "combat/PlayerMoving.h"
#include "combat/TuNDPool.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"

SKYVANE_REGISTER_COMPONENT(MeteoriteGroup2);

void MeteoriteGroup2::SpawnMeteorite() {
    const Borders b = MeteoriteGroup::FieldBorders();
    const float w = 2.0f * (b.MaxX - b.MinX);
    const float x0 = b.MinX - w / 3.0f;
    float y = b.MaxY + 2.0f;
    const float angle = IsFlipHorizontal ? -ANGLE : ANGLE;
    engine::Transform& group = transform();
    group.SetPosition(glm::vec3(0.0f));
    group.SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, angle));
    engine::Transform* parent = group.Parent();
    // Slanted rows of small rocks alone would read as noise: small showers mix sizes.
    if (Type == MateoriteGroupType::SMALL) Type = MateoriteGroupType::MIX;

    for (int row = 0; row < NumWave; ++row) {
        int n = Type == MateoriteGroupType::BIG ? engine::Random::Range(4, 7) : engine::Random::Range(5, 10);
        // The fraction is cut off: n = 5 gives 8.5, so 8 rocks. The factor makes up for rows twice
        // as wide as the field.
        int k = static_cast<int>(static_cast<float>(n) * 1.7f);
        for (int j = 0; j < k; ++j) {
            const engine::GameObject* prefab = MeteoriteGroup::ChooseTemplate(MeteoriteOjs, Type);
            if (!prefab) continue;
            engine::GameObject* rock = TuNDPool::Spawn(prefab, &group);
            auto* meteorite = rock ? rock->GetComponent<Meteorite>() : nullptr;
            if (!meteorite) continue;
            meteorite->SetLevel(Level);
            // Each rock gets its own slot of width w / k and a random place inside it, which
            // spreads the row without regular gaps. With borders at -3 and 3, w is 12 and x0 is
            // -7, so the slots run from -7 to 5.
            float x = x0 + w * static_cast<float>(j) / static_cast<float>(k) +
                      engine::Random::Range(0.0f, w / static_cast<float>(k));
            rock->transform().SetLocalPosition(glm::vec3(x, y, 0.0f));
            MeteoriteGroup::ShapeBody(*meteorite, false);
            // This must follow SetLocalPosition, which needs the turned group as parent, and come
            // before the group is destroyed below.
            rock->transform().SetParent(parent, true);
            rock->transform().SetEulerAngles(glm::vec3(0.0f, 0.0f, angle));
            meteorite->BulletSpeed = meteorite->MeteoriteInfo.Speed + engine::Random::Range(-0.4f, 1.5f);
        }
        y += engine::Random::Range(0.3f, 1.2f) + 1.5f;
    }
    engine::Destroy(GetGameObject());
}

void MeteoriteGroup2::Visit(engine::FieldVisitor& v) {
    IngameObject::Visit(v);
    v.Field("MeteoriteOjs", MeteoriteOjs);
    v.Field("NumWave", NumWave);
    v.Field("Type", Type);
    v.Field("Level", Level);
    v.Field("IsFlipHorizontal", IsFlipHorizontal);
}
