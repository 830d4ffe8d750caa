#include "combat/ContactLayers.h"

#include "engine/Layers.h"
#include "engine/Physics2D.h"

namespace ContactLayers {
namespace {
int Named(const char* name) {
    const int layer = engine::Layers::Define(name);
    return layer < 0 ? engine::Layers::DEFAULT : layer;
}
} // namespace

int EnemyShot() {
    static const int layer = Named("EnemyShot");
    return layer;
}
int PlayerShot() {
    static const int layer = Named("PlayerShot");
    return layer;
}
int Item() {
    static const int layer = Named("Item");
    return layer;
}

void Apply(engine::Physics2D& physics) {
    const int enemy = Named("Enemy");           // enemy bodies and meteorites
    const int projectile = Named("Projectile"); // bomb rockets (and shots not yet set up)
    const int player = Named("Player");
    const int es = EnemyShot(), ps = PlayerShot(), item = Item();
    const struct {
        int A, B;
    } never[] = {// Enemy fire hurts only the fighter's side.
                 {es, es},
                 {es, enemy},
                 {es, projectile},
                 {es, item},
                 // The player's shots never touch each other, the fighter or items.
                 {ps, ps},
                 {ps, player},
                 {ps, item},
                 // Bodies, rocks, rockets and items among themselves.
                 {enemy, enemy},
                 {enemy, projectile},
                 {projectile, projectile},
                 {enemy, item},
                 {projectile, item},
                 {item, item}};
    for (const auto& pair : never)
        physics.SetLayersCollide(pair.A, pair.B, false);
}

} // namespace ContactLayers
