#pragma once
// A quest banner of the match start: slides in from its off-screen place, shows the quest's
// description, progress and icon for 3 s, slides back and removes itself.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class RectTransform;
class Text;
} // namespace engine
class QuestInfo;

class QuestInGame : public engine::Component {
    SKYVANE_COMPONENT(QuestInGame)
public:
    static constexpr float SLIDE_TIME = 0.4f;
    static constexpr float STAY_TIME = 3.0f;

    engine::Ref<engine::Text> TextContent;
    engine::Ref<engine::Text> TextProgress;
    engine::Ref<engine::RectTransform> ImageProgress;
    float WProgress = 200; // full width of the progress bar
    engine::Ref<engine::Image> ImageIcon;

    void Open(const QuestInfo& questInfo, float delay);

    void Visit(engine::FieldVisitor& v) override;
};
