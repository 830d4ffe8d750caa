#pragma once
// The home page (page 2 of the swipe menu): the current ship with its wing ships and power
// core, the ship's name and avatar, the play button that opens the stage map, the buttons
// that change parts (they go to the upgrade page), and the page's small decorations.
//
// The parts are pictures chosen by id and evolution rank from the authored sprite lists
// (id x 3 + rank for ships and wing ships, rank x 4 + id for cores).
#include "ui/GameState.h"

#include "engine/AssetRef.h"
#include "engine/Sprite.h"

#include <vector>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

class Home : public GameState {
    SKYVANE_COMPONENT(Home)
public:
    using Sprites = std::vector<engine::AssetRef<engine::Sprite>>;

    engine::Ref<engine::Button> ButtonPlay, ButtonSelectMain, ButtonSelectSub, ButtonSelectPowerCore;
    engine::Ref<engine::Image> ImageShip, ImageTinyShipLeft, ImageTinyShipRight, ImagePowercore, ImageAvatar;
    engine::Ref<engine::Button> ButtonDailyBonus, ButtonRank, ButtonBox, ButtonVip, ButtonDrone,
        ButtonStarterPackage;
    engine::Ref<engine::Text> TextName;
    engine::Ref<engine::GameObject> VipDot, PremiumGroup, ImageRotateIcon, BoxDot;
    engine::Ref<engine::Text> TextRemainPremium;
    engine::Ref<engine::Transform> BoxEff;
    // Six twinkles that light up in pairs (0 and 3, 1 and 4, 2 and 5).
    std::vector<engine::Ref<engine::Transform>> Decorations;
    Sprites ShipSprites, TinySprites, PowerCoreSprites, AvatarSprites, VipSprites;

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    void Open() override;

    void ShowMap();
    void InitInfo();
    void InitDrone();
    void InitPremium();
    void CheckVipWarning();
    void CheckBoxWarning();

private:
    engine::Routine _Decorate();
    engine::Routine _WobbleBox();
    static void FocusUpgrade(int part);
    bool _started = false;
};
