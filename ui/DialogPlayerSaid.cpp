/*
 * Shows one spoken line in two stages. Show stores the text, callback and backdrop colour and
 * starts the slide with an empty bubble; OnShowComplete then hands the text to the typing
 * component and reveals the skip button. _text is the reference copy: the skip tap and ReadEnough
 * compare the typed content with it to tell whether this line is the one on screen. Awake has to
 * come before Show and LetTouchesThrough, since it records the authored colour and touch flags
 * they work from.
 */
#include "ui/DialogPlayerSaid.h"

#include "data/DataManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/TextTalk.h"

SKYVANE_REGISTER_COMPONENT(DialogPlayerSaid);

void DialogPlayerSaid::Visit(engine::FieldVisitor& v) {
    SlideDialog::Visit(v);
    v.Field("ImageCharacter", ImageCharacter);
    v.Field("ImageNPC", ImageNPC);
    v.Field("TextTalk", TextTalk);
    v.Field("ButtonSkip", ButtonSkip);
    v.Field("SpriteCharacters", SpriteCharacters);
}

void DialogPlayerSaid::Awake() {
    SlideDialog::Awake();
    // Show overwrites _blurColor on each call, so the authored value is kept apart; without it the
    // stronger alpha of an end line would carry over to the next talk.
    _blurColor2 = _blurColor;
    if (engine::Image* blur = BackgroundBlur.Get()) _blurCatches = blur->RaycastTarget;
    if (engine::RectTransform* group = Group.Get())
        if (auto* panel = group->gameObject().GetComponent<engine::Image>())
            _panelCatches = panel->RaycastTarget;
}

void DialogPlayerSaid::LetTouchesThrough(bool through) {
    // An image authored not to catch touches stays that way: with _blurCatches false the result is
    // false for either value of through.
    if (engine::Image* blur = BackgroundBlur.Get()) blur->RaycastTarget = !through && _blurCatches;
    if (engine::RectTransform* group = Group.Get())
        if (auto* panel = group->gameObject().GetComponent<engine::Image>())
            panel->RaycastTarget = !through && _panelCatches;
}

bool DialogPlayerSaid::ReadEnough() const {
    const ::TextTalk* talk = TextTalk.Get();
    if (!talk) return true; // nothing types: the caller's own time is all there is
    // The content check covers the slide-in, when the bubble is still empty and an earlier line's
    // completion must not count for this one.
    return talk->Content() == _text && talk->IsComplete() && talk->WholeFor() >= READ_TIME;
}

void DialogPlayerSaid::Start() {
    SlideDialog::Start();
    _timeOpen = OPEN_TIME;
    if (engine::Button* skip = ButtonSkip.Get()) {
        engine::Ref<DialogPlayerSaid> self(this);
        skip->OnClick.AddListener([self] {
            DialogPlayerSaid* d = self.Get();
            if (!d) return;
            // The first tap shows the rest of a line still typing; the next one goes on.
            if (::TextTalk* talk = d->TextTalk.Get();
                talk && talk->Content() == d->_text && !talk->IsComplete()) {
                talk->Complete();
                return;
            }
            if (d->_callBack) d->_callBack(); // the callback decides whether to close
        });
    }
}

void DialogPlayerSaid::Show(CallBack callBack, std::string_view text, bool isNPC, bool isEnd, bool isBlur) {
    ++_showCount;
    if (::TextTalk* talk = TextTalk.Get()) talk->SetText({});
    _text = std::string(text);
    if (engine::Image* portrait = ImageCharacter.Get()) {
        // The match flies the rules' current ship too, so one index serves home and match.
        const int ship = DataManager::Instance().CurrentShip;
        // An index outside the list, or a sprite that is not there, leaves the portrait with the
        // picture it had.
        if (ship >= 0 && ship < static_cast<int>(SpriteCharacters.size()))
            if (engine::Sprite* s = SpriteCharacters[ship].Get()) portrait->SetSprite(s);
        portrait->gameObject().SetActive(!isNPC);
    }
    if (engine::Image* npc = ImageNPC.Get()) npc->gameObject().SetActive(isNPC);
    _blurColor = isEnd ? glm::vec4(glm::vec3(_blurColor2), END_BLUR_ALPHA) : _blurColor2;
    if (engine::Image* blur = BackgroundBlur.Get()) blur->gameObject().SetActive(isBlur);
    _callBack = std::move(callBack);
    if (engine::Button* skip = ButtonSkip.Get()) skip->gameObject().SetActive(false);
    SlideDialog::Show();
}

void DialogPlayerSaid::OnShowComplete() {
    if (::TextTalk* talk = TextTalk.Get()) talk->SetText(_text);
    if (engine::Button* skip = ButtonSkip.Get()) skip->gameObject().SetActive(static_cast<bool>(_callBack));
}
