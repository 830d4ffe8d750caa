#pragma once
// The loading screen shown during start-up and every scene change: a background, the logo that
// slides into place the first time, and a random tip.
#include "ui/Popup.h"

#include <glm/vec3.hpp>

namespace engine {
class Image;
class Text;
} // namespace engine

class DialogLoad : public Popup {
    SKYVANE_COMPONENT(DialogLoad)
public:
    // How far the background reaches beyond each end on a wide phone.
    static constexpr float WIDE_EXTRA = 220.0f;
    // Where the logo settles (anchored y), and how it gets there.
    static constexpr float LOGO_Y = -122.0f;
    static constexpr float LOGO_TIME = 0.5f;
    static constexpr float LOGO_DELAY = 0.2f;

    engine::Ref<engine::Text> Text;
    engine::Ref<engine::Image> Logo;
    engine::Ref<engine::Image> ImageBackground;

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    // To the front; a fresh tip when it was hidden; the logo slides in the first time.
    void Show() override;

private:
    bool _isMoveLogo = false;
    glm::vec3 _shipPos{0.0f};
};
