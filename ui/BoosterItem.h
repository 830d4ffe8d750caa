#pragma once
// One booster button of a start dialog: how many the player holds, and whether it is taken
// into the next match (ListBoosters of the rules service, charged when the match starts).
#include "app/BaseController.h"

#include <functional>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

class BoosterItem : public BaseController {
    SKYVANE_COMPONENT(BoosterItem)
public:
    static constexpr float UNFOCUS_SCALE = 0.85f;

    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Image> ImageFocus, ImageBlur, ImagePlus, ImageIcon;
    engine::Ref<engine::Text> TextNum;
    engine::Ref<engine::Image> ImageNum; // the badge behind the number
    int Id = 0;                          // its BoosterType
    int num = 0;

    void Visit(engine::FieldVisitor& v) override;
    void SetNumber(int number);
    void SetFocus(bool isFocus);
    bool IsFocus() const;

    static constexpr int PRICE = 4000; // coins for three of a kind
    static constexpr int PACK = 3;
    // The press, the same in both start dialogs: with one in stock it describes the booster
    // (`describe`) and toggles it; with none it offers three for 4000 coins, and a successful
    // purchase takes the booster into the match.
    void Click(const std::function<void(int)>& describe);
};
