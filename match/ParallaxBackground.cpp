/*
 * Eases the land and cloud layers sideways against the fighter's world x and scrolls them downward
 * in an endless loop. Update picks a target x for each layer and passes it with the speed and
 * repeat height to Drift, which alone moves a transform. Start looks the fighter up, and Update
 * looks again while that reference is empty.
 */
#include "match/ParallaxBackground.h"

#include "combat/MainFighter.h"
#include "engine/ComponentRegistry.h"
#include "engine/FindObjects.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

SKYVANE_REGISTER_COMPONENT(ParallaxBackground);

void ParallaxBackground::Start() {
    _screenSize = engine::Screen::Size();
    _mainFighter = engine::FindObjectOfType<MainFighter>();
}

// Each call closes _smooth (0.3) of the remaining gap: from x 0 towards 1 a layer goes to 0.3,
// then to 0.51.
void ParallaxBackground::Drift(engine::Transform* layer, float targetX, float scrollSpeed, float repeat) {
    if (!layer) return;
    glm::vec3 p = layer->LocalPosition();
    p.x += (targetX - p.x) * _smooth;
    if (scrollSpeed > 0 && repeat > 0) {
        // The layer's picture repeats every `repeat`: wrap so it scrolls for ever.
        p.y -= scrollSpeed * engine::Time::deltaTime();
        // fmod keeps the sign and the overshoot: with a repeat of 10, y -10.5 becomes -0.5, so the
        // wrap shows no jump.
        if (p.y <= -repeat) p.y = std::fmod(p.y, repeat);
    }
    layer->SetLocalPosition(p);
}

void ParallaxBackground::Update() {
    if (!_mainFighter) _mainFighter = engine::FindObjectOfType<MainFighter>();
    MainFighter* fighter = _mainFighter.Get();
    // Without a fighter the layers hold still sideways but still scroll.
    float x = fighter ? fighter->transform().Position().x : 0.0f;
    // At least one tile is counted, so LandTiles of 0 still repeats after TileHeight.
    const float land = TileHeight * static_cast<float>(std::max(1, LandTiles));
    if (!fighter) {
        Drift(Land.Get(), Land ? Land->LocalPosition().x : 0.0f, LandScrollSpeed, land);
        Drift(Cloud1.Get(), Cloud1 ? Cloud1->LocalPosition().x : 0.0f, CloudScrollSpeed, TileHeight);
        Drift(Cloud2.Get(), Cloud2 ? Cloud2->LocalPosition().x : 0.0f, CloudScrollSpeed * 1.5f, TileHeight);
        return;
    }
    Drift(Land.Get(), -x / 20.0f, LandScrollSpeed, land);
    Drift(Cloud1.Get(), -x / 15.0f, CloudScrollSpeed, TileHeight);
    Drift(Cloud2.Get(), -x / 10.0f, CloudScrollSpeed * 1.5f, TileHeight);
}

void ParallaxBackground::Visit(engine::FieldVisitor& v) {
    v.Field("Land", Land);
    v.Field("Cloud1", Cloud1);
    v.Field("Cloud2", Cloud2);
    v.Field("BorderColor", BorderColor);
    v.Field("LandScrollSpeed", LandScrollSpeed);
    v.Field("CloudScrollSpeed", CloudScrollSpeed);
    v.Field("TileHeight", TileHeight);
    v.Field("LandTiles", LandTiles);
}
