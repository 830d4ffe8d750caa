#pragma once
// The ranking table. Show publishes the player's own entry, then asks the game server for the
// table and fills one RankItem per entry; while it waits, ImageLoad turns. With no game server
// set, TextOffline says so instead.
//
//   GameController::DialogManager->DialogRank()->Show();
#include "engine/AssetRef.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "services/UserInfoEntity.h"
#include "ui/Popup.h"

#include <memory>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine
class RankItem;

class DialogRank : public Popup {
    SKYVANE_COMPONENT(DialogRank)
public:
    engine::Ref<engine::Button> ButtonClose;
    engine::Ref<engine::GameObject> ImageLoad;
    engine::AssetRef<engine::GameObject> RankItemPrefab;
    std::vector<engine::Ref<RankItem>> ListPlayer;
    std::vector<engine::Ref<RankItem>> ListPlayerCurrent;
    engine::Ref<engine::RectTransform> ScrollContent;
    engine::Ref<engine::RectTransform> ScrollContentCurrent;
    engine::Ref<engine::Button> ButtonLoginFb;
    engine::Ref<engine::Image> ImageFlag;
    engine::Ref<engine::GameObject> MyInfoItem;
    // Shown when no game server is set.
    engine::Ref<engine::GameObject> TextOffline;
    // Entries asked for, and the height of one row in the list.
    int Limit = 50;
    float RowHeight = 96.0f;

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;

    using Popup::Show;
    // No opening animation: to the front, active, then the table.
    void Show() override;
    void InitInfo(UserInfoEntity& entity);
    void InitInfoCurrent(UserInfoEntity& entity);
    // Publishes the player's entry, then fetches the table (ImageLoad shows meanwhile).
    void RefreshTable();

private:
    void Fill(UserInfoEntity& entity, std::vector<engine::Ref<RankItem>>& list,
              engine::RectTransform* content);
    void SetLoading(bool loading);

    std::shared_ptr<engine::Sprite> _flag; // shared: a copied row shows the same picture
};
