#pragma once
// A generic tab bar: buttons, each with an optional page object. Focusing a tab gives its
// button the focus sprite (and text colour), hides the pages that are plain objects and shows
// the focused page (a GameState page opens itself), then runs the focus callback.
#include "app/BaseController.h"
#include "app/ScreenManager.h"
#include "engine/AssetRef.h"
#include "engine/Sprite.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {
class Button;
class Text;
} // namespace engine

class Tab : public BaseController {
    SKYVANE_COMPONENT(Tab)
public:
    static constexpr float UNFOCUS_TIME = 0.3f;

    std::vector<engine::Ref<engine::Button>> Buttons;
    std::vector<engine::Ref<engine::GameObject>> GameObjects; // parallel to Buttons, entries may be empty
    engine::AssetRef<engine::Sprite> SpriteNormal;
    engine::AssetRef<engine::Sprite> SpriteFocus;
    glm::vec4 ColorTextNormal{1.0f};
    glm::vec4 ColorTextFocus{1.0f};
    bool IsChangeTextColor = false;
    int Value = 0;
    glm::vec2 OrigilLocalPosition{0.0f};

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;

    // -1 unfocuses every button and leaves the pages and Value alone (no callback).
    void SetFocus(int value);
    void SetFocusCallBack(ScreenManager::CallBack callBack) { _callBack = std::move(callBack); }
    engine::Button* ButtonFocus() const;
    engine::GameObject* GameObjectFocus() const;

    // The label of a tab button (its first text), or null.
    static engine::Text* LabelOf(engine::Button* button);

private:
    void Bind();
    ScreenManager::CallBack _callBack;
    bool _bound = false;
};
