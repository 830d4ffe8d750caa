/*
 * Turns health, booster level and aura time into fills and pips on the HUD. Each setter kills the
 * tween already running on its image before it changes it, so repeated calls replace one another
 * instead of fighting over the same value. The gauge keeps no numbers of its own: which pips are
 * lit is read back from their active flags.
 */
#include "match/UIHPBar.h"

#include "data/DataManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>

SKYVANE_REGISTER_COMPONENT(UIHPBar);

void UIHPBar::Start() {
    // Read once at the start; a later change to the booster list doesn't update the mark.
    if (engine::GameObject* mark = TextX2HP.Get())
        mark->SetActive(DataManager::Instance().ListBoosters[static_cast<int>(BoosterType::HP)]);
}

void UIHPBar::SetHPPercent(float percent) {
    engine::Image* fill = ImageHp.Get();
    if (!fill) return;
    engine::Tweens::Kill(*fill);
    // The clamp keeps odd input drawable: 150 fills the bar, -5 empties it.
    engine::UiTweens::FillAmount(*fill, std::clamp(percent / 100.0f, 0.0f, 1.0f), HP_FILL_TIME).SetUnscaled();
}

void UIHPBar::SetBoostNum(int num) {
    const int pips = static_cast<int>(ImagePower.size());
    // With 4 pips, a num of 6 lights 4 and a num of -1 lights none.
    const int k = std::clamp(num, 0, pips);
    if (k > 0) {
        engine::Image* newest = ImagePower[k - 1].Get();
        // Must be read before the loop below activates the pip, or no pip would ever count as new.
        // Going from 0 to 3 blinks only the third pip; going from 3 to 2 blinks none.
        const bool wasShown = newest && newest->gameObject().ActiveSelf();
        for (int i = 0; i < k; ++i) {
            engine::Image* pip = ImagePower[i].Get();
            if (!pip) continue;
            engine::Tweens::Kill(*pip);
            // A blink killed midway leaves the pip half faded, so full white is restored.
            pip->Color = glm::vec4(1.0f);
            pip->gameObject().SetActive(true);
        }
        // The pip just gained blinks so the player sees the power-up land.
        if (newest && !wasShown)
            engine::UiTweens::Fade(*newest, BLINK_ALPHA, BLINK_TIME)
                .SetLoops(BLINK_COUNT, engine::LoopType::Yoyo);
    }
    for (int i = k; i < pips; ++i)
        if (engine::Image* pip = ImagePower[i].Get()) {
            engine::Tweens::Kill(*pip);
            pip->gameObject().SetActive(false);
        }
}

int UIHPBar::ShownPips() const {
    int shown = 0;
    for (const auto& pip : ImagePower)
        if (pip && pip->gameObject().ActiveSelf()) ++shown;
    return shown;
}

void UIHPBar::SetAura(float time) {
    engine::Image* aura = ImageAura.Get();
    if (!aura) return;
    engine::Tweens::Kill(*aura);
    // Refilled at once, so picking up a new aura restarts the drain from full. A negative time is
    // treated as 0.
    aura->FillAmount = 1.0f;
    engine::UiTweens::FillAmount(*aura, 0.0f, std::max(time, 0.0f));
}

void UIHPBar::Visit(engine::FieldVisitor& v) {
    v.Field("ImageHp", ImageHp);
    v.Field("ImagePower", ImagePower);
    v.Field("ImageAura", ImageAura);
    v.Field("TextX2HP", TextX2HP);
}
