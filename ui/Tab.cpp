/*
 * Keeps one tab focused and its page shown. Clicks and outside calls both end in SetFocus, which
 * repaints the buttons, stores Value, switches the pages and runs the callback last. The value -1
 * takes a separate path that only returns the buttons to the resting height read in Bind.
 * ButtonFocus and GameObjectFocus turn the stored Value back into objects.
 */
#include "ui/Tab.h"

#include "engine/ComponentRegistry.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/GameState.h"

SKYVANE_REGISTER_COMPONENT(Tab);

void Tab::Visit(engine::FieldVisitor& v) {
    v.Field("Buttons", Buttons);
    v.Field("GameObjects", GameObjects);
    v.Field("SpriteNormal", SpriteNormal);
    v.Field("SpriteFocus", SpriteFocus);
    v.Field("ColorTextNormal", ColorTextNormal);
    v.Field("ColorTextFocus", ColorTextFocus);
    v.Field("IsChangeTextColor", IsChangeTextColor);
    v.Field("Value", Value);
}

void Tab::Start() {
    BaseController::Start();
    Bind();
}

void Tab::Bind() {
    if (_bound) return;
    _bound = true;
    for (size_t i = 0; i < Buttons.size(); ++i)
        if (engine::Button* b = Buttons[i].Get()) {
            const int index = static_cast<int>(i);
            b->OnClick.AddListener([this, index] { SetFocus(index); });
        }
    // The first button stands for the whole bar: its y is the height to which unfocusing returns
    // every button. It is read once, before SetFocus can move anything.
    if (!Buttons.empty())
        if (engine::Button* first = Buttons[0].Get())
            OrigilLocalPosition = glm::vec2(first->transform().LocalPosition());
}

engine::Text* Tab::LabelOf(engine::Button* button) {
    return button ? button->gameObject().GetComponentInChildren<engine::Text>(true) : nullptr;
}

namespace {
engine::Image* ImageOf(engine::Button* button) {
    return button ? button->gameObject().GetComponent<engine::Image>() : nullptr;
}
} // namespace

void Tab::SetFocus(int value) {
    // Focusing can come before the bar's own start (another screen's button).
    Bind();
    // Every button is set to normal first, so the previously focused one needs no tracking and
    // only the new one is changed below.
    for (auto& ref : Buttons) {
        engine::Button* b = ref.Get();
        if (engine::Image* image = ImageOf(b)) image->SetSprite(SpriteNormal.Get());
        if (engine::Text* label = LabelOf(b); label && IsChangeTextColor) label->Color = ColorTextNormal;
    }
    if (value == -1) {
        for (auto& ref : Buttons) {
            engine::Button* b = ref.Get();
            if (!b) continue;
            // Ends tweens still running on the button, which could otherwise compete with the move
            // back.
            engine::Tweens::Kill(b->gameObject());
            engine::Tweens::LocalMoveY(b->transform(), OrigilLocalPosition.y, UNFOCUS_TIME);
            if (engine::Text* label = LabelOf(b)) label->gameObject().SetActive(false);
        }
        return;
    }
    // Stored before the pages and the callback run, so they can already ask for the new tab. An
    // index out of range is stored too; the getters then return null.
    Value = value;
    if (value >= 0 && static_cast<size_t>(value) < Buttons.size()) {
        engine::Button* b = Buttons[static_cast<size_t>(value)].Get();
        if (engine::Image* image = ImageOf(b)) image->SetSprite(SpriteFocus.Get());
        if (engine::Text* label = LabelOf(b); label && IsChangeTextColor) label->Color = ColorTextFocus;
    }
    // Pages with a GameState are passed over, so one that is open stays open until something else
    // closes it.
    for (auto& ref : GameObjects)
        if (engine::GameObject* page = ref.Get(); page && !page->GetComponent<GameState>())
            page->SetActive(false);
    // A tab without a page entry shows nothing here but still runs the callback.
    if (value >= 0 && static_cast<size_t>(value) < GameObjects.size())
        if (engine::GameObject* page = GameObjects[static_cast<size_t>(value)].Get()) {
            if (GameState* state = page->GetComponent<GameState>())
                state->Open();
            else
                page->SetActive(true);
        }
    if (_callBack) _callBack();
}

engine::Button* Tab::ButtonFocus() const {
    return Value >= 0 && static_cast<size_t>(Value) < Buttons.size()
               ? Buttons[static_cast<size_t>(Value)].Get()
               : nullptr;
}

engine::GameObject* Tab::GameObjectFocus() const {
    return Value >= 0 && static_cast<size_t>(Value) < GameObjects.size()
               ? GameObjects[static_cast<size_t>(Value)].Get()
               : nullptr;
}
