#pragma once
// One row of the ranking table: place (a medal for the first three), name, VIP badge, level,
// stars, endless score and the country's flag, loaded when the row is live.
#include "app/BaseController.h"
#include "engine/AssetRef.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "services/UserInfoEntity.h"

#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Image;
class Text;
} // namespace engine

class RankItem : public BaseController {
    SKYVANE_COMPONENT(RankItem)
public:
    static constexpr size_t NAME_LENGTH = 15;

    engine::Ref<engine::Image> ImageRank;
    engine::Ref<engine::Text> TextRank;
    engine::Ref<engine::Image> ImageAvatar;
    engine::Ref<engine::Text> TextName;
    engine::Ref<engine::Image> ImageVipIcon;
    engine::Ref<engine::Text> TextLevel;
    engine::Ref<engine::Text> TextStar;
    engine::Ref<engine::Text> TextEndless;
    engine::Ref<engine::Image> ImageFlag;
    glm::vec4 ColorTop{1.0f};
    glm::vec4 ColorNormal{1.0f};
    glm::vec4 ColorMe{1.0f};
    engine::Ref<engine::Image> Background;
    // Medals for places 1 to 3.
    std::vector<engine::AssetRef<engine::Sprite>> SpRanks;
    // The VIP badges by tier: the same table as the prefab registry's, authored on the row
    // because the registry lives in a later folder.
    std::vector<engine::AssetRef<engine::Sprite>> SpritesVip;

    void Visit(engine::FieldVisitor& v) override;
    void OnEnable() override;

    void SetInfo(const UserInfoEntity::Param& info);
    // Loads a picture from a full address into ImageAvatar.
    void LoadAvatar(const std::string& url);

    const std::optional<UserInfoEntity::Param>& Info() const { return _info; }
    // The name as the row shows it: upper-cased, at most 15 characters.
    static std::string ShownName(const std::string& name);

private:
    void StartFlag();

    std::optional<UserInfoEntity::Param> _info;
    bool _flagStarted = false;
    std::shared_ptr<engine::Sprite> _flag; // shared: a copied row shows the same picture
    std::shared_ptr<engine::Sprite> _avatar;
};
