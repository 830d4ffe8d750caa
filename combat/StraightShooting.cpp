/*
 * Creates a whole row of bullets in one call, with no delayed shots; RowOffset places each one
 * relative to the muzzle.
 */
#include "combat/StraightShooting.h"

#include "combat/Bullet.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

SKYVANE_REGISTER_COMPONENT(StraightShooting);

glm::vec2 StraightShooting::RowOffset(int i, int n) {
    if (n <= 0) return glm::vec2(0.0f);
    // A wide row is squeezed into MAX_WIDTH.
    const float d = n * SPACING > MAX_WIDTH ? MAX_WIDTH / n : SPACING;
    // Centres the row on the muzzle: n = 3 gives x of -0.23, 0 and 0.23.
    glm::vec2 offset(-(n - 1) * d / 2.0f + d * i, 0.0f);
    // Half a sine wave: 0 at both ends, BOW in the middle. A single bullet is left out, as n - 1
    // would divide by zero.
    if (n > 1) offset.y = BOW * std::sin(static_cast<float>(i) / (n - 1) * glm::pi<float>());
    return offset;
}

void StraightShooting::MakeAShot(engine::Transform* gun, int /*indexGun*/) {
    if (!gun) return;
    const int n = SafeBulletAmount();
    const glm::vec3 at = gun->Position();
    for (int i = 0; i < n; ++i)
        CreateBullet(BulletPrefab.Get(), at + glm::vec3(RowOffset(i, n), 0.0f), 0.0f);
}
