#pragma once
// The twinkling stars of the celebration and reward dialogs: little stars spinning a full turn
// every SPIN_TIME seconds, each popping up at a random point of an area, growing and fading in
// and back out, then moving on to another point, for as long as they live.
#include "engine/Sprite.h"

#include <vector>

namespace engine {
class Image;
class RectTransform;
} // namespace engine

namespace twinkle {
inline constexpr int STAR_COUNT = 10;
inline constexpr float SPIN_TIME = 8.0f; // seconds per turn
inline constexpr float MAX_ALPHA = 0.6f;

// Creates `count` stars of `sprite` under `area` (white, alpha 0, scale 0) and starts them.
// Returns the stars made (none when the area or the sprite is missing).
std::vector<engine::Image*> Start(engine::RectTransform* area, engine::Sprite* sprite,
                                  int count = STAR_COUNT);
} // namespace twinkle
