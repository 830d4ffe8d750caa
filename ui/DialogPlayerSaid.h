#pragma once
// The pilot's speech bubble: a panel sliding up from the bottom with her portrait (or another
// speaker's) and a typing text. The match's talks and hints and the scripted tutorial boss open
// it; the skip button, shown once the backdrop has faded in when a callback was given, first
// completes a line still typing and then runs that callback (which decides whether to close).
// Whoever closes the bubble on a timer waits for ReadEnough too, so no line goes unread.
#include "engine/AssetRef.h"
#include "engine/Content.h"
#include "engine/Sprite.h"
#include "ui/SlideDialog.h"

#include <functional>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class Image;
} // namespace engine
class TextTalk;

class DialogPlayerSaid : public SlideDialog {
    SKYVANE_COMPONENT(DialogPlayerSaid)
public:
    using CallBack = std::function<void()>;
    static constexpr float OPEN_TIME = 0.3f;
    static constexpr float END_BLUR_ALPHA = 0.9f;
    // How long a whole line stands before a timer may take it away (real seconds).
    static constexpr float READ_TIME = 2.5f;

    engine::Ref<engine::Image> ImageCharacter;
    engine::Ref<engine::Image> ImageNPC;
    engine::Ref<::TextTalk> TextTalk;
    engine::Ref<engine::Button> ButtonSkip;
    // The pilots' portraits by ship index (the dialog carries them: the play field's registry
    // lies above the dialogs).
    std::vector<engine::AssetRef<engine::Sprite>> SpriteCharacters;

    using SlideDialog::Show;
    void Show(CallBack callBack, std::string_view text, bool isNPC, bool isEnd, bool isBlur);
    const std::string& Said() const { return _text; }
    // The talks of a running match do not hold it up: the backdrop and the panel let touches
    // through to the play field, so the finger the pilot asks for steers at once. Only the skip
    // button still takes a tap. Off (the authored behaviour) by default and for the pausing hints.
    void LetTouchesThrough(bool through);
    // The line is out whole and has stood READ_TIME since.
    bool ReadEnough() const;
    // Counts the Show calls: a timer that closes a talk leaves a later talk alone.
    int ShowCount() const { return _showCount; }

    void Awake() override;
    void Start() override;
    void OnShowComplete() override;
    void Visit(engine::FieldVisitor& v) override;

private:
    std::string _text;
    glm::vec4 _blurColor2{0.0f, 0.0f, 0.0f, 0.7f};
    CallBack _callBack;
    int _showCount = 0;
    bool _blurCatches = true;
    bool _panelCatches = true;
};
