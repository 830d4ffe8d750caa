#pragma once
// The skill tooltip of the upgrade page: shown while a skill icon is held, with the skill's
// text and, for a skill not yet earned, what unlocks it.
#include "app/BaseController.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
} // namespace engine
class Part;
class UpgradeItem;

class SkillDetail : public BaseController {
    SKYVANE_COMPONENT(SkillDetail)
public:
    static constexpr float FADE_TIME = 0.2f;

    engine::Ref<engine::Image> ImageIcon;
    engine::Ref<engine::Text> TextDes;
    engine::Ref<engine::CanvasGroup> CanvasGroup;

    void Visit(engine::FieldVisitor& v) override;
    void Show(const Part& part, UpgradeItem* upgradeItem, int idSkill);
    void Hide();

    // The text shown for a skill: its description, then its unlock note while not earned.
    static std::string Description(const Part& part, int idSkill);
};
