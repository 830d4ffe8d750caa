#pragma once
// Small shared steps of the reward and shop screens: reaching the live document, setting a
// label or picture that may be absent, wiring a button to a member while the object lives.
#include "data/Preference.h"
#include "engine/AssetRef.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace shop {

using Sprites = std::vector<engine::AssetRef<engine::Sprite>>;

inline DataGame& Game() {
    return Preference::Instance().DataGame;
}
inline Profile& Player() {
    return Game().PlayerProfile;
}
inline void SetText(const engine::Ref<engine::Text>& t, const std::string& value) {
    if (engine::Text* text = t.Get()) text->SetText(value);
}
template <class T> void Show(const engine::Ref<T>& r, bool on) {
    if (T* c = r.Get()) {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            c->SetActive(on);
        else
            c->gameObject().SetActive(on);
    }
}
inline engine::Sprite* At(const Sprites& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)].Get()
                                                                  : nullptr;
}
inline void SetSprite(const engine::Ref<engine::Image>& image, engine::Sprite* sprite) {
    if (engine::Image* i = image.Get())
        if (sprite) i->SetSprite(sprite);
}
// Calls `call(self)` on a click while the component `self` is alive.
template <class T, class F> void Wire(const engine::Ref<engine::Button>& button, T* self, F call) {
    engine::Button* b = button.Get();
    if (!b) return;
    engine::Ref<T> held(self);
    b->OnClick.AddListener([held, call] {
        if (T* s = held.Get()) call(*s);
    });
}
// The world position of a button (where a reward burst starts), the origin when absent.
inline glm::vec2 PositionOf(const engine::Ref<engine::Button>& button) {
    if (engine::Button* b = button.Get()) return glm::vec2(b->transform().Position());
    return glm::vec2(0.0f);
}

} // namespace shop
