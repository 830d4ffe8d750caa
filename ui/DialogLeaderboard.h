#pragma once
// The desktop's leaderboard screen: the best scores of each leaderboard that the local
// play-games service keeps. It is what that service shows for ShowLeaderboardUI, so
// PlayServiceController::OpenLeaderBoard opens it; DialogLeaderboard::Open() opens it directly.
#include "ui/Popup.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class Button;
class Text;
} // namespace engine

class DialogLeaderboard : public Popup {
    SKYVANE_COMPONENT(DialogLeaderboard)
public:
    static constexpr const char* PREFAB = "Prefabs/UI/Dialogs/DialogLeaderboard";

    engine::Ref<engine::Button> ButtonClose;
    // One line per leaderboard: its name and its best scores.
    engine::Ref<engine::Text> TextBoards;
    // Shown while no score has been reported.
    engine::Ref<engine::Text> TextEmpty;

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;

    using Popup::Show;
    void Show() override;

    // Creates the dialog once (under the dialog manager's parent) and shows it; null when
    // there is nowhere to put it.
    static DialogLeaderboard* Open();
    // The text the dialog shows for these boards.
    static std::string Describe(const std::map<std::string, std::vector<int64_t>>& boards);
};
