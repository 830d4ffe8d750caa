#pragma once
// An on/off switch: its picture and label follow Value; a press flips it and runs CallBack.
#include "app/BaseController.h"
#include "app/ScreenManager.h"
#include "engine/AssetRef.h"
#include "engine/Sprite.h"

namespace engine {
class Button;
class Image;
} // namespace engine

class MyToggle : public BaseController {
    SKYVANE_COMPONENT(MyToggle)
public:
    engine::Ref<engine::Image> Image;
    engine::Ref<engine::Button> Button;
    engine::AssetRef<engine::Sprite> SpriteOn, SpriteOff;
    bool Value = false;
    engine::Ref<engine::GameObject> TextOn, TextOff;
    ScreenManager::CallBack CallBack;

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    // Shows the value; does not run CallBack.
    void SetValue(bool value);
    void Press();
};
