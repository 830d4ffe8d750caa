#pragma once
// The campaign victory screen of the main scene, opened when a won match has returned: it
// completes the stage's missions (a star and a coin reward each, once), pays the match's coins,
// counts them up with the score, asks for a rating at the 20th, 30th, 40th and 50th stage,
// resets the losing streak and reports the match. Next goes on to the next stage on the map.
#include "rules/VictoryRules.h"
#include "ui/GameState.h"

#include "engine/AssetRef.h"
#include "engine/Sprite.h"

#include <vector>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine
class MissionItem;
class MatchData;
class QuestInfo;
class QuestInPopup;

class GameVictory : public GameState {
    SKYVANE_COMPONENT(GameVictory)
public:
    static constexpr float COUNT_TIME = 0.5f;
    static constexpr float STAR_STEP = 0.2f;

    engine::Ref<engine::Button> ButtonBack, ButtonUpgrade;
    engine::Ref<engine::Text> TextGoldCollect, TextLevel, TextMode, TextScore;
    std::vector<engine::Ref<MissionItem>> MissionItems;
    engine::Ref<engine::Image> ImageModeGame;
    std::vector<engine::AssetRef<engine::Sprite>> SpritesModeGame;
    engine::Ref<engine::GameObject> TextX2Coin;
    std::vector<engine::Ref<QuestInPopup>> QuestInPopups;
    // The star that flies to a newly completed mission's star.
    engine::AssetRef<engine::GameObject> StarEffectPrefab;

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    void Open() override;
    void OnNext();
    void OnBack();

    // The missions of a win as the payout has them: `items` (may be empty) show the reward and
    // the mark of each; a star made from `starEffect` (when given) flies to each mission this
    // match completed, one after another.
    static void ShowMissions(const VictoryRules::Payout& payout,
                             const std::vector<engine::Ref<MissionItem>>& items,
                             const engine::GameObject* starEffect = nullptr);
    // Pays the match's coins once (VictoryRules::PayMatchCoins); the badge shows the doubling.
    static int PayCoins(engine::GameObject* x2Badge);
    // Level, mode and the counting coins and score, shared with the defeat screen.
    static void ShowTexts(engine::Text* level, engine::Text* mode, engine::Image* modeImage,
                          const std::vector<engine::AssetRef<engine::Sprite>>& modeSprites,
                          engine::Text* coins, engine::Text* score);
    // "miss_gold", "miss_powerup", "miss_regen", "miss_super" with their missed percentages.
    static void LogMissedItems(const MatchData& match);
    // 100 - collected x 100 / all (integer division), 0 when none appeared.
    static int MissedPercent(int collected, int all);
    // The quests of the match (those it moved first) in the result screen's rows; a row without
    // a quest is hidden.
    static void ShowQuests(const std::vector<engine::Ref<QuestInPopup>>& rows,
                           const std::vector<QuestInfo*>& quests);

private:
    void Bind();
    bool _bound = false;
};
