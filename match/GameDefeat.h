#pragma once
// The campaign defeat screen of the main scene: pays the match's coins, shows level, mode,
// coins and score, points at the upgrade while the first-upgrade lesson is pending and the
// coins cover it, counts the losing streak and reports the match. Back goes to the map,
// Restart to the same stage's start dialog, Upgrade to the upgrade page.
#include "ui/GameState.h"

#include "engine/AssetRef.h"
#include "engine/Sprite.h"

#include <vector>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine
class QuestInPopup;

class GameDefeat : public GameState {
    SKYVANE_COMPONENT(GameDefeat)
public:
    static constexpr int EVOLUTION_OFFER_LOSSES = 4; // more than this in a row
    static constexpr int EVOLUTION_OFFER_STAGE = 23; // only past this stage index

    engine::Ref<engine::Button> ButtonBack, ButtonUpgrade, ButtonRestart;
    engine::Ref<engine::Text> TextGoldCollect, TextLevel, TextMode, TextScore;
    engine::Ref<engine::Image> ImageModeGame;
    std::vector<engine::AssetRef<engine::Sprite>> SpritesModeGame;
    engine::Ref<engine::GameObject> TextX2Coin;
    std::vector<engine::Ref<QuestInPopup>> QuestInPopups;
    bool _isTut = false;

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    void Open() override;

private:
    void Bind();
    bool _bound = false;
};
