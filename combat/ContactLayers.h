#pragma once
// Which objects of the play field can meet at all. Contacts the rules never act on (enemy shots
// among themselves or against enemies and rocks, shots against items, the player's shots among
// themselves) are never paired: physics skips whole layers that do not meet, so a field crowded
// with enemy fire costs in proportion to the shots. A shot takes the layer of its side when it
// is set up (the player's shots still meet enemy shots: clearing shots remove them, and any
// shot splits a big one); an item takes its own when it wakes. Everything else keeps its
// authored layer ("Enemy" for bodies and rocks, "Projectile" for bomb rockets), and the default
// layer (the fighter, drones, the magnet, the clearing blast) meets everything.
//
//   ContactLayers::Apply(*engine::Physics2D::Current());   // once the match's world is up
namespace engine {
class Physics2D;
}

namespace ContactLayers {

// Layer numbers (defined on first use).
int EnemyShot();
int PlayerShot();
int Item();

// Sets which layers meet in `physics`.
void Apply(engine::Physics2D& physics);

} // namespace ContactLayers
