#pragma once
// The stage map: fifty stage nodes climbing a scrolling map, the focus ship on the current
// stage, a reward box every ten stages, the star total and the endless-mode entry.
#include "ui/GameState.h"

#include <vector>

namespace engine {
class Button;
class RectTransform;
class ScrollRect;
class Text;
class Transform;
} // namespace engine
class MissionPoint;

class SelectStage : public GameState {
    SKYVANE_COMPONENT(SelectStage)
public:
    static constexpr float FLY_TIME = 0.3f;
    static constexpr int KEYS_PER_BOX = 20;

    engine::Ref<engine::Button> ButtonBack, ButtonContinue, ButtonEndless;
    engine::Ref<engine::Transform> ImageFocus;
    engine::Ref<engine::ScrollRect> ScrollRect;
    engine::Ref<engine::GameObject> EndlessEnable, EndlessDisable;
    engine::Ref<engine::Text> TextStar;
    // Box j stands for stage index 10j + 9.
    std::vector<engine::Ref<engine::Button>> BoxsReward;
    engine::Ref<engine::RectTransform> StarPanel; // slides in from the right when the map opens
    int _endlessRq = 9;

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    void Open() override;

    void SetMapFocus(int id, bool isFly);
    MissionPoint* GetMissionPoint(int id) const;
    void SetMapTo(MissionPoint* missionPoint);
    void Sellect();
    // A node was pressed.
    void OnNodeClick(MissionPoint* node);
    // Reward box j was pressed.
    void OnBoxClick(int j);
    // Box j is earned: its stage exists and its normal level-complete mission is done.
    static bool IsBoxEarned(int j);
    int IdFocus() const { return _idFocus; }
    const std::vector<engine::Ref<MissionPoint>>& MissionPoints() const { return _missionPoints; }

private:
    void CollectPoints();
    void Bind();
    bool _bound = false;
    void ShowToast(const std::string& text);
    std::vector<engine::Ref<MissionPoint>> _missionPoints;
    int _idFocus = 0;
    bool _collected = false;
};
