#pragma once
// Makes the UI gallery scene respond when tried in a window: PLAY counts its clicks, the
// health bar and a cooldown ring move with tweens, and the pager's dots follow its page.
#include "engine/Component.h"
#include "engine/Ref.h"

#include <vector>

namespace engine {

class Button;
class Image;
class PageScroller;
class Text;

class UiGalleryDemo : public Component {
    SKYVANE_COMPONENT(UiGalleryDemo)
public:
    Ref<Button> PlayButton;
    Ref<Text> PlayLabel;
    Ref<PageScroller> Pager;
    std::vector<Ref<Image>> Dots;
    Ref<Image> HealthFill;
    Ref<Image> CooldownFill;

    void Visit(FieldVisitor& v) override;
    void Start() override;

    int Clicks() const { return _clicks; }

private:
    void ShowPage(int page);
    int _clicks = 0;
};

} // namespace engine
