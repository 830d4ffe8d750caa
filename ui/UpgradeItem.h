#pragma once
// The detail card of the focused part on the upgrade page: name, description, strength, level
// bar and stars, three skills, the upgrade (or unlock) buttons in coins and gems, evolution,
// and the buttons to fly the part now ("switch") or make it the default.
//
// The card shows and changes the save document's own record; values outside their range (a
// damaged save) are repaired when the main scene opens (UpgradeRules::RepairSave), and the card
// clamps what it shows again so that nothing is sold past the maximum level.
#include "app/BaseController.h"
#include "engine/Routine.h"
#include "engine/Sequence.h"

#include <glm/vec4.hpp>

#include <string_view>
#include <vector>

namespace engine {
class Button;
class EventTrigger;
class Image;
class SkeletonGraphic;
class Text;
class Transform;
} // namespace engine
class Part;
class ProgressBar;
class SelectPart;
class SkillDetail;

class UpgradeItem : public BaseController {
    SKYVANE_COMPONENT(UpgradeItem)
public:
    static constexpr float IDLE_DELAY = 2.1f; // "idle" follows "construct" after this long
    static constexpr float FIRST_UPGRADE_HOME_DELAY = 0.4f;
    static inline const glm::vec4 SEGMENT_ON{72 / 255.0f, 158 / 255.0f, 234 / 255.0f, 1.0f};
    static inline const glm::vec4 SEGMENT_OFF{0.32f, 0.35f, 0.42f, 1.0f};

    engine::Ref<::SelectPart> SelectPart;
    engine::Ref<engine::SkeletonGraphic> SkeletonGraphicIcon;
    engine::Ref<engine::Image> ImagePowerCore1;
    engine::Ref<engine::Text> TextName, TextDescription;
    std::vector<engine::Ref<engine::Image>> ImageStars; // six
    std::vector<engine::Ref<engine::Image>> ImageLevel; // ten
    engine::Ref<engine::Button> ButtonUpgradeCoin, ButtonUpgradeGem;
    engine::Ref<engine::Text> TextPriceCoin, TextPriceGem; // the price labels of the two buttons
    engine::Ref<engine::Text> TextCurrentLevel;
    engine::Ref<engine::GameObject> TextMaxRank;
    engine::Ref<::ProgressBar> ProgressBarPiece;
    engine::Ref<engine::Button> ButtonUpgradeStar;
    engine::Ref<engine::Image> ImageUp;
    engine::Ref<engine::Text> TextPower;
    engine::Ref<engine::GameObject> ImageDefault;
    engine::Ref<engine::Button> ButtonDefault, ButtonSwicth, ButtonSwicthFree;
    engine::Ref<engine::GameObject> TextSwicth, TextSelected;
    engine::Ref<engine::Text> TextUpgrade;
    engine::Ref<engine::Image> ImageAvatar;
    std::vector<engine::Ref<engine::EventTrigger>> Skills; // three
    engine::Ref<::SkillDetail> SkillDetail;                // set by the panel
    engine::Ref<engine::Text> TextPriceSwitch;
    engine::Ref<engine::GameObject> TextDiscount;
    engine::Ref<engine::Image> EffectPowerUp; // the flash over the part after an upgrade

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;

    void SetInfo(Part* info, int idDefault, int idCurrent);
    void RefeshInfo();
    void SetLevel(int level);
    void SetStar(int star);
    void SetDefault(int idDefault, int idCurrent);
    void Upgrade(bool byGold);
    void Change();
    engine::Transform* GetIconTransform();
    void SetAnim(engine::SkeletonGraphic* skeleton, std::string_view animName, bool isLoop);
    void OnSkillDown();
    void OnSkillDown2();
    void OnSkillDown3();
    void OnSkillUp();

    Part* ItemInfo() const { return _itemInfo; }
    int PriceUpgradeCoin() const { return _priceUpgradeCoin; }
    int PriceUpgradeGem() const { return _priceUpgradeGem; }
    int PriceSwitch() const;
    int PriceDefault() const;
    // The make-default confirmation, as DialogReplacePlane runs it.
    void ConfirmDefault();

private:
    void Bind();
    void ShowSkill(int k);
    void PowerUpEffect();
    engine::Routine _ReturnHome();
    bool _bound = false;
    Part* _itemInfo = nullptr;
    int _priceUpgradeCoin = 0, _priceUpgradeGem = 0;
    int _idDefault = 0, _idCurrent = 0;
    engine::Sequence _tween;
};
