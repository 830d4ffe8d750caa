#pragma once
// The box screen: the held normal and super boxes, the key progress towards a mega box, and
// the buttons that open each kind. Opening itself is DialogOpenBox.
#include "ui/Popup.h"
#include "ui/ShopUtil.h"

namespace engine {
class ScrollRect;
}

// The kinds of box reward (and the index of a drop-rate weight).
enum class BoxItemType {
    BOOSMAGNET = 0,
    POWER_UP = 1,
    COIN = 2,
    HP = 3,
    SHIELD = 4,
    CLEAR_ENEMYTER = 5,
    BONUS_COIN = 6,
    BONUS_GEM = 7,
    KEY = 8,
    SHIP_PIECES = 9,
    TINYSHIP_PIECES = 10,
    POWERCORE_PIECES = 11,
    SIZE = 12,
};

class DialogBox : public Popup {
    SKYVANE_COMPONENT(DialogBox)
public:
    static constexpr int KEYS_FOR_MEGA = 20;

    engine::Ref<engine::ScrollRect> ScrollRect;
    engine::Ref<engine::Button> ButtonBack, ButtonOpenBoxNormal, ButtonOpenBoxRare, ButtonOpenMega,
        ButtonDropRate;
    engine::Ref<engine::GameObject> GoKey;
    engine::Ref<engine::Text> TextKey, TextNumNormalBox, TextNumSuperBox;

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    void Show() override;
    void InitInfo();
};
