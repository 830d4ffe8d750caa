/*
 * Wires up a demo scene once, in Start: listeners go onto the button and the pager, and the health
 * bar's tween is launched. After that the scene runs from those callbacks. Each reference is
 * checked before use, so a scene that leaves some unset still runs the rest.
 */
#include "engine/ui/UiGalleryDemo.h"

#include "engine/ComponentRegistry.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PageScroller.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

#include <string>

namespace engine {

SKYVANE_REGISTER_COMPONENT(UiGalleryDemo);

void UiGalleryDemo::Visit(FieldVisitor& v) {
    v.Field("PlayButton", PlayButton);
    v.Field("PlayLabel", PlayLabel);
    v.Field("Pager", Pager);
    v.Field("Dots", Dots);
    v.Field("HealthFill", HealthFill);
    v.Field("CooldownFill", CooldownFill);
}

void UiGalleryDemo::Start() {
    if (Button* play = PlayButton.Get())
        play->OnClick.AddListener([this] {
            ++_clicks;
            if (Text* label = PlayLabel.Get()) label->SetText("PLAY x" + std::to_string(_clicks));
            if (Image* ring = CooldownFill.Get()) {
                // Emptied first, so the ring refills from 0 to 1 over 1.5 seconds.
                ring->FillAmount = 0.0f;
                UiTweens::FillAmount(*ring, 1.0f, 1.5f);
            }
        });
    if (PageScroller* pager = Pager.Get()) {
        pager->OnPageChanged.AddListener([this](int page) { ShowPage(page); });
        ShowPage(pager->StartPage);
    }
    if (Image* health = HealthFill.Get())
        UiTweens::FillAmount(*health, 0.2f, 2.0f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
}

void UiGalleryDemo::ShowPage(int page) {
    // A page with no matching dot, such as -1, leaves them all dim at 0.35.
    for (size_t i = 0; i < Dots.size(); ++i)
        if (Image* dot = Dots[i].Get()) dot->Color.a = static_cast<int>(i) == page ? 1.0f : 0.35f;
}

} // namespace engine
