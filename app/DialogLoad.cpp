/*
 * Brings the loading screen to the front and fits it to the screen's shape. Start stretches the
 * background once on wide phones. Show may run many times: the tip changes only if the dialog was
 * hidden, and the logo's slide is tried only on the first call.
 */
#include "app/DialogLoad.h"

#include "app/GameController.h"
#include "data/TextData.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

SKYVANE_REGISTER_COMPONENT(DialogLoad);

void DialogLoad::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("Text", Text);
    v.Field("Logo", Logo);
    v.Field("ImageBackground", ImageBackground);
}

void DialogLoad::Start() {
    Popup::Start();
    if (!GameController::WidePhone()) return;
    // A wide phone's layout is taller than the picture was drawn for: stretch it over both ends.
    engine::Image* background = ImageBackground.Get();
    engine::RectTransform* rect = background ? background->GetRectTransform() : nullptr;
    if (!rect) return;
    // Lower edge down 220 and upper edge up 220: the picture grows 440 units taller around the
    // same centre.
    rect->SetOffsetMin(rect->OffsetMin() - glm::vec2(0.0f, WIDE_EXTRA));
    rect->SetOffsetMax(rect->OffsetMax() + glm::vec2(0.0f, WIDE_EXTRA));
}

void DialogLoad::Show() {
    transform().SetAsLastSibling();
    // Shown while already up, it keeps its tip.
    if (!gameObject().ActiveSelf()) {
        const auto& tips = TextData::TIPS;
        // The upper bound has to be exclusive for the index to stay inside the list, which must
        // not be empty.
        std::string_view tip = tips[engine::Random::Range(0, static_cast<int>(tips.size()))];
        if (engine::Text* text = Text.Get()) text->SetText("TIP: " + std::string(tip));
    }
    gameObject().SetActive(true);
    if (_isMoveLogo) return;
    // Set before the logo is looked up, so a missing logo uses up the slide too.
    _isMoveLogo = true;
    engine::Image* logo = Logo.Get();
    engine::RectTransform* rect = logo ? logo->GetRectTransform() : nullptr;
    if (!rect) return;
    engine::Tweens::To(
        *rect, [rect] { return rect->AnchoredPosition().y; },
        [rect](float y) {
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
        },
        LOGO_Y, LOGO_TIME)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(LOGO_DELAY)
        .SetUnscaled();
}
