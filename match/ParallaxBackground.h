#pragma once
// The stage background: its land and cloud layers drift against the fighter's sideways
// position (nearer layers more), and it scrolls down so the field seems to fly by.
#include "engine/Component.h"
#include "engine/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Transform;
}
class MainFighter;

class ParallaxBackground : public engine::Component {
    SKYVANE_COMPONENT(ParallaxBackground)
public:
    engine::Ref<engine::Transform> Land; // each layer optional
    engine::Ref<engine::Transform> Cloud1;
    engine::Ref<engine::Transform> Cloud2;
    glm::vec4 BorderColor{0.1f, 0.15f, 0.3f, 1.0f}; // the HUD frame's colour on this stage
    // Downward scroll of each layer in units per second, and the height after which its
    // picture repeats (0: the layer does not scroll).
    float LandScrollSpeed = 0;
    float CloudScrollSpeed = 0;
    float TileHeight = 0;
    // The land is this many different tiles, TileHeight apart (the first drawn once more after
    // the last): it repeats only every LandTiles x TileHeight.
    int LandTiles = 1;

    void Start() override;
    void Update() override;
    void Visit(engine::FieldVisitor& v) override;

private:
    void Drift(engine::Transform* layer, float targetX, float scrollSpeed, float repeat);

    float _smooth = 0.3f;
    engine::Ref<MainFighter> _mainFighter;
    glm::vec2 _screenSize{0.0f};
};
