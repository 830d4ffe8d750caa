#pragma once
// The start dialog of the endless mode: the current endless mission (kill N enemies over any
// number of endless matches), its progress and reward with the claim button, the best result,
// and the booster buttons.
#include "ui/GameState.h"

#include "engine/AssetRef.h"
#include "engine/Sprite.h"

#include <vector>

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace engine
class BoosterItem;

class StartGameEndless : public GameState {
    SKYVANE_COMPONENT(StartGameEndless)
public:
    std::vector<engine::Ref<BoosterItem>> ButtonBoosters;
    engine::Ref<engine::Button> ButtonBack, ButtonPlay, ButtonClaim;
    engine::Ref<engine::GameObject> ButtonClaimD;
    engine::Ref<engine::Text> TextBooster, TextLevel, TextBest, TextMissionDes, TextReward, TextProgress;
    engine::Ref<engine::Image> ImageAvatar;
    engine::Ref<engine::RectTransform> ImageProgress, ImageProgressBackground;
    std::vector<engine::AssetRef<engine::Sprite>> AvatarSprites;

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    void Open() override;
    bool Play() override;
    void SetInfo();
    void SetBoosterText(int id);
    void Claim();

private:
    void Bind();
    bool _bound = false;
};
