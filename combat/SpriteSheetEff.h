#pragma once
// Flip-book animation: shows the next of Sprites every Speed seconds, wrapping to the first, on
// the sprite renderer and/or the image.
#include "engine/AssetRef.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

#include <vector>

namespace engine {
class Image;
class SpriteRenderer;
} // namespace engine

class SpriteSheetEff : public engine::Component {
    SKYVANE_COMPONENT(SpriteSheetEff)
public:
    engine::Ref<engine::SpriteRenderer> SpriteRenderer; // its own when unset
    engine::Ref<engine::Image> Image;                   // its own when unset
    std::vector<engine::AssetRef<engine::Sprite>> Sprites;
    float Speed = 0.1f; // seconds per frame

    int CurrentSprite() const { return _currentSprite; }

    void Awake() override;
    // A reused (pooled) effect plays from its first frame again.
    void OnEnable() override;
    void Update() override;
    void Visit(engine::FieldVisitor& v) override;

private:
    void Show();

    int _currentSprite = 0;
    float _time = 0;
};
