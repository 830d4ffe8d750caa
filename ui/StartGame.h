#pragma once
// The start dialog of one stage: its number and stars, the three modes (a harder mode needs a
// star of this stage in the easier one), the three missions of the chosen mode with their coin
// reward, and the booster buttons. Play launches the match.
#include "ui/GameState.h"

#include <vector>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine
class BoosterItem;
class MissionItem;
class NineStars;

class StartGame : public GameState {
    SKYVANE_COMPONENT(StartGame)
public:
    static constexpr const char* MODE_LOCKED =
        "YOU MUST HAVE AT LEAST ONE STAR IN THE PREVIOUS MODE TO PLAY THIS ONE.";

    engine::Ref<engine::Button> ButtonBack, ButtonNormal, ButtonHard, ButtonHell, ButtonPlay;
    engine::Ref<engine::Image> FocusNormal, FocusHard, FocusHell;
    std::vector<engine::Ref<MissionItem>> MissionItems;
    engine::Ref<engine::Text> TextLevel;
    std::vector<engine::Ref<BoosterItem>> ButtonBoosters;
    engine::Ref<engine::Text> TextBooster;
    engine::Ref<::NineStars> NineStars;
    int modeGame = 0;

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    void Open() override;
    bool Play() override;

    void InitMission();
    // False (with the notice) when the mode is not yet playable on this stage.
    bool SetModeGame(int mode);
    engine::Button* GetButtonModeGame(int mode) const;
    // A mode not yet playable on this stage wears the map's locked look (grey).
    void ShowModeLocks();
    void SetBoosterText(int id);

    // Shared by both start dialogs: grow the booster buttons in, unfocus them (clearing the
    // match's booster choice) and show the stock.
    static void ResetBoosters(const std::vector<engine::Ref<BoosterItem>>& boosters);
    static void DescribeBooster(engine::Text* text, int id);

private:
    void Bind();
    bool _bound = false;
};
