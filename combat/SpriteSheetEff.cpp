#include "combat/SpriteSheetEff.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"

SKYVANE_REGISTER_COMPONENT(SpriteSheetEff);

void SpriteSheetEff::Awake() {
    if (!SpriteRenderer) SpriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (!Image) Image = GetComponent<engine::Image>();
    Show();
}

void SpriteSheetEff::OnEnable() {
    _time = 0;
    _currentSprite = 0;
    Show();
}

void SpriteSheetEff::Update() {
    if (Sprites.empty()) return;
    _time += engine::Time::deltaTime();
    // At most one frame per update, as a flip-book does; a Speed of 0 or less flips every frame.
    if (_time >= Speed) {
        _time = 0;
        _currentSprite = (_currentSprite + 1) % static_cast<int>(Sprites.size());
        Show();
    }
}

void SpriteSheetEff::Show() {
    if (Sprites.empty()) return;
    // Assigning the reference keeps the path's buffer once it has grown, so flipping frames
    // every few updates (spinning coins, explosions) does not touch the heap.
    const engine::AssetRef<engine::Sprite>& frame = Sprites[static_cast<size_t>(_currentSprite)];
    frame.Get();
    if (auto* r = SpriteRenderer.Get()) r->SpriteRef = frame;
    if (auto* i = Image.Get()) i->Sprite = frame;
}

void SpriteSheetEff::Visit(engine::FieldVisitor& v) {
    v.Field("SpriteRenderer", SpriteRenderer);
    v.Field("Image", Image);
    v.Field("Sprites", Sprites);
    v.Field("Speed", Speed);
}
