#pragma once
// Opening one box of a kind (0 normal, 1 super, 2 mega): paid with a held box, with 20 keys for
// a mega box, or with 10000 coins (normal) or 200 gems (super). The 3 or 5 rewards are drawn
// from the kind's drop-rate table (content Data/BoxDropRate) and granted at once, before the
// reveal shows them one by one.
#include "data/BoxItemInfo.h"
#include "engine/AssetRef.h"
#include "engine/Sprite.h"
#include "ui/Popup.h"
#include "ui/ShopUtil.h"

#include <vector>

class BoxItem;
struct BoxDropRate;

class DialogOpenBox : public Popup {
    SKYVANE_COMPONENT(DialogOpenBox)
public:
    static constexpr int NORMAL_PRICE_COINS = 10000;
    static constexpr int SUPER_PRICE_GEMS = 200;
    static constexpr int KEYS_FOR_MEGA = 20;
    static constexpr const char* DROP_RATE_PATH = "Data/BoxDropRate";

    engine::Ref<engine::Image> ImageChest;
    engine::AssetRef<engine::Sprite> SpriteStar; // the twinkling stars
    engine::Ref<engine::Button> ButtonOpen, ButtonClose;
    engine::Ref<engine::Text> TextYouGot, TextBoxName, TextNumBox;
    std::vector<engine::Ref<BoxItem>> BoxItems;
    engine::Ref<engine::GameObject> GoPayFree, GoPayNormal, GoPaySuper, GoPayMega, ButtonNext_Node;
    shop::Sprites BoxsSprite; // the closed chest by kind

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;

    void Show(int type);
    int Type() const { return _typeBox; }
    int GetNumBox() const;
    void SetNumBox(int num);
    // The open button: pays (a held box, keys, coins or gems) and opens, or explains why not.
    void OnOpenButton();
    void Open();
    void Reset();
    void ShowBtn();
    void OnCloseButton();
    void OnClose();
    // Whether the opening routine is running (the buttons are hidden meanwhile).
    bool IsOpening() const { return _opening; }
    // The rewards of the last opening, in reveal order.
    const std::vector<BoxItemInfo>& LastRewards() const { return _lastRewards; }

    // The authored tables, or null (logged) when they cannot be read.
    static const BoxDropRate* DropRates();
    // A reward kind from `rates`: weights past the twelve kinds are not read and negative ones
    // count as 0, so the result is always a kind 0..11 (0 when nothing is hit).
    static int DrawKind(const std::vector<int>& rates);
    // One reward of a box of kind `type` with its amount, part and highlight.
    static BoxItemInfo RandomBoxItem(int type);
    static BoxItemInfo RandomBoxItem(int type, const std::vector<int>& rates);
    // Adds the reward to the profile; the counters saturate.
    static void ClaimItem(const BoxItemInfo& info);

private:
    engine::Routine _Open();
    engine::RoutineHandle _openRoutine;
    int _typeBox = 0;
    bool _opening = false;
    std::vector<BoxItemInfo> _lastRewards;
};
