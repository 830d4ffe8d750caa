/*
 * Fades a tooltip in and out through its CanvasGroup and fills it with one skill's text and icon.
 * Show and Hide drive the same group, so each kills the running fade before it starts its own.
 */
#include "ui/SkillDetail.h"

#include "data/Part.h"
#include "data/TextData.h"
#include "engine/ComponentRegistry.h"
#include "engine/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "ui/PartArt.h"

SKYVANE_REGISTER_COMPONENT(SkillDetail);

void SkillDetail::Visit(engine::FieldVisitor& v) {
    v.Field("ImageIcon", ImageIcon);
    v.Field("TextDes", TextDes);
    v.Field("CanvasGroup", CanvasGroup);
}

// Skill 0 needs Level 10, skill 1 Rank 1, skill 2 Rank 2: at Level 9 skill 0 still gets its note,
// at Level 10 it doesn't.
std::string SkillDetail::Description(const Part& part, int idSkill) {
    std::string text = TextData::GetSkillDescription(part, idSkill);
    if (idSkill == 0 && part.Level < 10) text += " " + std::string(TextData::UNLOCK_SKILL);
    if (idSkill == 1 && part.Rank < 1) text += " " + std::string(TextData::UNLOCK_SKILL2);
    if (idSkill == 2 && part.Rank < 2) text += " " + std::string(TextData::UNLOCK_SKILL3);
    return text;
}

void SkillDetail::Show(const Part& part, UpgradeItem*, int idSkill) {
    engine::CanvasGroup* group = CanvasGroup.Get();
    // A fade-out left running would end by deactivating the object activated below.
    if (group) {
        group->Alpha = 0.0f;
        engine::Tweens::Kill(*group);
    }
    gameObject().SetActive(true);
    if (group) engine::UiTweens::Fade(*group, 1.0f, FADE_TIME);
    if (engine::Text* t = TextDes.Get()) t->SetText(Description(part, idSkill));
    // With no sprite found, the icon keeps its former picture.
    if (engine::Image* icon = ImageIcon.Get())
        if (PartArt* art = PartArt::Current())
            if (engine::Sprite* s = art->GetSkillSprite(part, idSkill)) icon->SetSprite(s);
}

void SkillDetail::Hide() {
    engine::CanvasGroup* group = CanvasGroup.Get();
    // Without a group there is nothing to fade, so the object goes at once.
    if (!group) {
        gameObject().SetActive(false);
        return;
    }
    engine::Tweens::Kill(*group);
    engine::UiTweens::Fade(*group, 0.0f, FADE_TIME).OnComplete([this] { gameObject().SetActive(false); });
}
