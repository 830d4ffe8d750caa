#pragma once
// Page 0 of the swipe menu: the cards. Seven card types, each with three levels (common, rare,
// legend) bought separately with coins or gems; a level may ask for a VIP rank (then it cannot
// be bought) or a number of stars (then only gems buy it).
#include "ui/GameState.h"

#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine
struct CardInfo;

class CardItem : public BaseController {
    SKYVANE_COMPONENT(CardItem)
public:
    engine::Ref<engine::Image> ImageIcon;
    engine::Ref<engine::Text> TextPercent;
    int Level = 0; // 0 common, 1 rare, 2 legend
    engine::Ref<engine::GameObject> ImageLock, ImageFocus;
    engine::Ref<engine::Button> Button;
    bool IsUnlock = false;

    void Visit(engine::FieldVisitor& v) override;
    void SetInfo(const CardInfo* cardInfo, bool isUnlock);
    void SetFocus(bool focus);
    const CardInfo* CardInfol() const { return _cardInfo; }

private:
    const CardInfo* _cardInfo = nullptr;
};

class CardsPanel : public GameState {
    SKYVANE_COMPONENT(CardsPanel)
public:
    static constexpr float FOCUS_TIME = 0.25f;
    static constexpr float FOCUS_SCALE = 1.3f;

    std::vector<engine::Ref<engine::Button>> ButtonCards; // one per card type
    std::vector<engine::Ref<CardItem>> CardItems;         // the three levels of the focused type
    engine::Ref<engine::Text> TotalValue, TextName, TextDes, ValueCard;
    engine::Ref<engine::Button> ButtonCoin, ButtonGem;
    engine::Ref<engine::Text> TextPriceCoin, TextPriceGem;
    engine::Ref<engine::GameObject> GoPurchased;
    glm::vec2 CardSmallSize{120.0f, 160.0f};
    engine::Ref<engine::Image> ImageCard;
    engine::Ref<engine::Text> TextRequireStar, TextRequireVip;
    engine::Ref<engine::Image> ImageRequireVip;

    void Visit(engine::FieldVisitor& v) override;
    void Start() override;
    void Open() override;
    void SetFocusCard(int id);
    void SetInfoCard(int id);
    void SetInfo(int level);
    void UnlockCurent(bool byGold);

    int CurrentCardId() const { return _currentCardId; }
    int CurrentCardLevel() const { return _currentCardLevel; }
    int CurrentPriceCoin() const { return _currentPriceCoin; }
    int CurrentPriceGem() const { return _currentPriceGem; }

    // "12%" or, for super time, "1.5s": the value in its shortest decimal form with its unit.
    static std::string FormatValue(int cardType, float value);

private:
    void Bind();
    bool _bound = false;
    const CardInfo* _currentCard = nullptr;
    int _currentCardId = 0;
    int _currentCardLevel = 0;
    int _currentPriceCoin = 0, _currentPriceGem = 0;
};
