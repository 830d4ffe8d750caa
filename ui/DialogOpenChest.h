#pragma once
// The prize cards (DailyBonusItem), the star chest's dialog (three distinct prizes dealt out of
// the chest, granted on claim) and the daily bonus (pick one of the face-down cards).
#include "app/BaseController.h"
#include "engine/AssetRef.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "ui/Popup.h"
#include "ui/ShopUtil.h"

#include <vector>

// The kinds of prize card: boosters 0-5, coins 6-9, gems 10-11, energy 12.
enum class PrizeId {
    BOOSMAGNET = 0,
    BONUS_COIN1 = 6,
    BONUS_GEM1 = 10,
    BONUS_GEM2 = 11,
    ENERGY = 12,
    SIZE = 13
};

class DailyBonusItem : public BaseController {
    SKYVANE_COMPONENT(DailyBonusItem)
public:
    engine::Ref<engine::Button> Button;
    int Id = 0;
    engine::Ref<engine::Transform> Content;
    engine::Ref<engine::GameObject> ImageBack, ImageFront, ImageFocus, ImageBlur;
    engine::Ref<engine::Image> ImageIcon;
    engine::Ref<engine::Text> TextValue;
    int PrizeId = 0;
    int Value = 0;

    static constexpr float FLIP_HALF = 0.5f; // each half of the turn over

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    void SetInfo(int prizeId, engine::Sprite* sprite);
    // Turns the card face up: at once with its focus frame when `id` is this card's, after a
    // short random wait and dimmed otherwise.
    void OpenCard(int id);
    void Reset();
    // The card's value for a prize id: 1 booster, 1000-9000 coins, 5-14 gems, 4-9 energy.
    static int DrawValue(int prizeId);
    // Adds a prize to the profile (saturating).
    static void Grant(int prizeId, int value);

private:
    engine::Sequence _tweenerFlip;
};

class DialogOpenChest : public Popup {
    SKYVANE_COMPONENT(DialogOpenChest)
public:
    static constexpr int CARDS = 3;
    static constexpr float CARD_TIME = 0.25f; // a card flies out and grows in this time
    static constexpr float DEAL_HOP = 100.0f; // the chest jumps this high to let a card out
    static constexpr float IDLE_HOP = 30.0f;  // and this high while it waits
    static constexpr float CARD_PAUSE = 0.5f; // between two cards
    engine::Ref<engine::Button> ButtonOpen, ButtonClaim;
    engine::Ref<engine::GameObject> ImageChest, ImageChestOpen;
    // What shakes and hops: holds both chest images (the closed one when absent).
    engine::Ref<engine::Transform> Chest;
    std::vector<engine::Ref<DailyBonusItem>> Cards;
    shop::Sprites IconPrize;
    engine::AssetRef<engine::Sprite> SpriteStar; // the twinkling stars

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    void Show() override;
    void OnShowComplete() override;
    // Deals the three cards out of the chest one after another; claim shows when all are out.
    void OnOpen();
    // Grants the dealt cards once, after all three are out; returns whether it paid.
    bool OnClaim();
    // Three distinct prize ids; an energy card replaces one when energy is 5 or less.
    static std::vector<int> DealPrizes(int energy);
    // Where card `k` rests once dealt (its place in the layout).
    glm::vec3 CardPosition(size_t k) const {
        return k < _cardPosition.size() ? _cardPosition[k] : glm::vec3(0.0f);
    }

private:
    engine::Transform* ChestTransform() const;
    void RecordCardPositions();
    void Idle();
    void DealCard(size_t k);
    std::vector<glm::vec3> _cardPosition;
    float _restY = 0.0f; // where the chest sits: its place in the layout
    bool _restKnown = false;
    bool _claimed = true;
    bool _dealing = false;
    bool _dealt = false;
};

class DialogDailyBonus : public Popup {
    SKYVANE_COMPONENT(DialogDailyBonus)
public:
    engine::Ref<engine::Text> Text;
    engine::Ref<engine::Button> ButtonClaim;
    std::vector<engine::Ref<DailyBonusItem>> Items;
    shop::Sprites IconPrize;
    engine::AssetRef<engine::Sprite> SpriteStar; // the twinkling stars
    engine::Ref<engine::Image> ImageAvatar;      // the player's pilot
    shop::Sprites SpriteCharacters;              // pilots by ship id

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    void Show() override;
    void ShowResult(int id);
    bool OnClaim();
    // Escape before a card is picked: the dialog closes and the day's pick waits for later
    // (after a pick, Escape is the CLAIM button).
    bool Back() override;

private:
    DailyBonusItem* _chooseItem = nullptr;
    bool _claimed = true;
};

// The star chest button of the stage map: newly won stars against the number its opening needs.
class StarChest : public BaseController {
    SKYVANE_COMPONENT(StarChest)
public:
    static constexpr float BAR_TIME = 0.3f;
    static constexpr float HOP = 17.0f; // how high a full chest hops from where it sits
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> TextProgress;
    engine::Ref<engine::Image> ImageProgress;
    float WProgress = 150.0f;
    engine::Ref<engine::Transform> ImageChess;

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    void SetProgress(int star);
    // Opens the chest when enough stars are collected (they start again from 0), or says how
    // many are needed. Returns whether it opened.
    bool OnClick();
    // Where the chest sits: its place in the layout.
    float RestY() const { return _restY; }

private:
    float _restY = 0.0f;
    bool _restKnown = false;
};
