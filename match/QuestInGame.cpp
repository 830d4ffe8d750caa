/*
 * Fills one quest banner from a quest's data and runs the rest of its life as a single tween
 * sequence. Open writes the texts, bar and icon at once, then queues the wait, slide in, hold,
 * slide out and destruction, so a caller opens a banner once and doesn't close it. A widget whose
 * reference is unset is skipped without holding up the others.
 */
#include "match/QuestInGame.h"

#include "combat/PrefabController.h"
#include "data/QuestInfo.h"
#include "data/QuestRules.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>
#include <string>

SKYVANE_REGISTER_COMPONENT(QuestInGame);

void QuestInGame::Open(const QuestInfo& questInfo, float delay) {
    if (engine::Text* progress = TextProgress.Get())
        progress->SetText(std::to_string(questInfo.CurrentValue) + "/" + std::to_string(questInfo.Value));
    if (engine::RectTransform* bar = ImageProgress.Get()) {
        // The cast comes before the division, so 3 of 10 gives 0.3 and not an integer 0; with the
        // default width of 200 the bar is 60 wide. A target of 0 gives an empty bar.
        float part =
            questInfo.Value > 0 ? static_cast<float>(questInfo.CurrentValue) / questInfo.Value : 0.0f;
        bar->SetSizeDelta(glm::vec2(WProgress * std::clamp(part, 0.0f, 1.0f), bar->SizeDelta().y));
    }
    if (engine::Text* content = TextContent.Get()) content->SetText(QuestRules::GetDes(questInfo));
    if (engine::Image* icon = ImageIcon.Get())
        if (PrefabController* prefabs = PrefabController::Instance()) {
            // A negative type would wrap to a huge index, so the one upper bound check covers both
            // ends.
            size_t type = static_cast<size_t>(questInfo.QuestType);
            if (type < prefabs->QuestSprites.size()) icon->SetSprite(prefabs->QuestSprites[type].Get());
        }

    auto* rect = engine::RectTransform::Of(gameObject());
    if (!rect) return;
    // Must be read before the first slide moves the banner, since the slide out uses it as its
    // target.
    const float offX = rect->AnchoredPosition().x; // the resting place, off screen
    // The callback runs seconds later, so it holds a Ref and checks it instead of trusting a raw
    // pointer to a banner that may be gone.
    engine::Ref<engine::GameObject> self(GetGameObject());
    // In from the side, a moment to read, out again, gone.
    auto seq = engine::Tweens::NewSequence();
    seq.AppendInterval(delay);
    seq.Append(engine::UiTweens::AnchorPosX(*rect, 0.0f, SLIDE_TIME));
    seq.AppendInterval(STAY_TIME);
    seq.Append(engine::UiTweens::AnchorPosX(*rect, offX, SLIDE_TIME));
    seq.OnComplete([self] {
        if (engine::GameObject* banner = self.Get()) engine::Destroy(banner);
    });
    seq.SetTarget(*rect);
}

void QuestInGame::Visit(engine::FieldVisitor& v) {
    v.Field("TextContent", TextContent);
    v.Field("TextProgress", TextProgress);
    v.Field("ImageProgress", ImageProgress);
    v.Field("WProgress", WProgress);
    v.Field("ImageIcon", ImageIcon);
}
