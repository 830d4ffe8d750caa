/*
 * Lets the player browse cards by type and level and buy a level with coins or gems. Pressing a
 * type runs SetFocusCard, which loads the card through SetInfoCard and then shows level 0 through
 * SetInfo; pressing a level runs SetInfo alone. SetInfo leaves the selected level and both prices
 * in members, and UnlockCurent buys from exactly those. SetInfoCard must therefore run before
 * SetInfo whenever the type changes. Prices, values and requirements come from the card table,
 * while ownership is read from the player profile.
 */
#include "ui/CardsPanel.h"

#include "app/AudioController.h"
#include "app/GameController.h"
#include "data/AchieveInfo.h"
#include "data/AchieveRules.h"
#include "data/CardsData.h"
#include "data/DataManager.h"
#include "data/FormatUtil.h"
#include "data/GameEnums.h"
#include "data/Preference.h"
#include "data/TextData.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "rules/UpgradeRules.h"
#include "services/AnalyticsController.h"
#include "ui/MainController.h"
#include "ui/PartArt.h"

#include <fmt/format.h>

SKYVANE_REGISTER_COMPONENT(CardItem);
SKYVANE_REGISTER_COMPONENT(CardsPanel);

namespace {
constexpr int SUPER_TIME = 3; // CardType::SUPER_TIME: its values are seconds
// Returns the fallback for an index outside the list, so a table row with fewer entries than
// levels isn't read past its end.
template <class T> T At(const std::vector<T>& list, int i, T fallback = T{}) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : fallback;
}
// Points into the saved profile, so a write through it changes the profile itself. Use it at once:
// the pointer is valid only while the list isn't resized. An unknown id gives null.
Card* SavedCard(int id) {
    auto& cards = Preference::Instance().DataGame.PlayerProfile.CardsInfo;
    return id >= 0 && static_cast<size_t>(id) < cards.size() ? &cards[static_cast<size_t>(id)] : nullptr;
}
// An unknown card or level counts as not owned, so callers needn't check the range first.
bool Owned(int id, int level) {
    const Card* card = SavedCard(id);
    return card && level >= 0 && static_cast<size_t>(level) < card->IsUnlock.size() &&
           card->IsUnlock[static_cast<size_t>(level)];
}
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* p = t.Get()) p->SetText(s);
}
} // namespace

std::string CardsPanel::FormatValue(int cardType, float value) {
    return fmt::format("{}{}", value, cardType == SUPER_TIME ? "s" : "%");
}

void CardItem::Visit(engine::FieldVisitor& v) {
    v.Field("ImageIcon", ImageIcon);
    v.Field("TextPercent", TextPercent);
    v.Field("Level", Level);
    v.Field("ImageLock", ImageLock);
    v.Field("ImageFocus", ImageFocus);
    v.Field("Button", Button);
    v.Field("IsUnlock", IsUnlock);
}

// Keeps the pointer without owning it, so the card table must outlive the row. The lock is set
// before the null check: with no card the row still shows its lock state, but its old text and
// icon stay.
void CardItem::SetInfo(const CardInfo* cardInfo, bool isUnlock) {
    _cardInfo = cardInfo;
    IsUnlock = isUnlock;
    if (engine::GameObject* lock = ImageLock.Get()) lock->SetActive(!isUnlock);
    if (!cardInfo) return;
    if (engine::Text* t = TextPercent.Get())
        t->SetText(CardsPanel::FormatValue(cardInfo->CardId, At(cardInfo->CardValues, Level)));
    if (engine::Image* icon = ImageIcon.Get())
        if (PartArt* art = PartArt::Current())
            if (engine::Sprite* s = art->GetCardSprite(cardInfo->CardId, Level)) icon->SetSprite(s);
}

void CardItem::SetFocus(bool focus) {
    if (engine::GameObject* f = ImageFocus.Get()) f->SetActive(focus);
}

void CardsPanel::Visit(engine::FieldVisitor& v) {
    v.Field("ButtonCards", ButtonCards);
    v.Field("CardItems", CardItems);
    v.Field("TotalValue", TotalValue);
    v.Field("TextName", TextName);
    v.Field("TextDes", TextDes);
    v.Field("ValueCard", ValueCard);
    v.Field("ButtonCoin", ButtonCoin);
    v.Field("ButtonGem", ButtonGem);
    v.Field("TextPriceCoin", TextPriceCoin);
    v.Field("TextPriceGem", TextPriceGem);
    v.Field("GoPurchased", GoPurchased);
    v.Field("CardSmallSize", CardSmallSize);
    v.Field("ImageCard", ImageCard);
    v.Field("TextRequireStar", TextRequireStar);
    v.Field("TextRequireVip", TextRequireVip);
    v.Field("ImageRequireVip", ImageRequireVip);
}

void CardsPanel::Start() {
    GameState::Start();
    Bind();
}

// Called from both Start and Open, so the page is wired whichever comes first. The flag keeps the
// listeners from being added twice, which would run each handler twice per press.
void CardsPanel::Bind() {
    if (_bound) return;
    _bound = true;
    for (size_t i = 0; i < ButtonCards.size(); ++i)
        if (engine::Button* b = ButtonCards[i].Get()) {
            // Captured by value, since the loop counter is gone by the time of a press.
            const int id = static_cast<int>(i);
            b->OnClick.AddListener([this, id] { SetFocusCard(id); });
        }
    for (auto& ref : CardItems)
        if (CardItem* item = ref.Get())
            if (engine::Button* b = item->Button.Get()) {
                // The level is copied here, so a later change of the row's Level wouldn't reach
                // its button.
                const int level = item->Level;
                b->OnClick.AddListener([this, level] { SetInfo(level); });
            }
    if (engine::Button* b = ButtonCoin.Get()) b->OnClick.AddListener([this] { UnlockCurent(true); });
    if (engine::Button* b = ButtonGem.Get()) b->OnClick.AddListener([this] { UnlockCurent(false); });
    SetFocusCard(0);
}

// Keeps the last type and level but fills both in again, because ownership, stars or VIP rank may
// have changed while the page was closed.
void CardsPanel::Open() {
    GameState::Open();
    Bind();
    if (::MainController* main = GameState::MainController()) main->ShowSwipeMenu(true);
    SetInfoCard(_currentCardId);
    SetInfo(_currentCardLevel);
}

void CardsPanel::SetFocusCard(int id) {
    for (size_t i = 0; i < ButtonCards.size(); ++i) {
        engine::Button* b = ButtonCards[i].Get();
        if (!b) continue;
        // Stops a resize still running, so quick presses on several types don't leave two tweens
        // working on one button.
        engine::Tweens::Kill(b->gameObject());
        auto* rect = b->gameObject().GetComponent<engine::RectTransform>();
        auto* image = b->gameObject().GetComponent<engine::Image>();
        const bool focused = static_cast<int>(i) == id;
        // With the default 120 by 160 size the focused button grows to 156 by 208 and the others
        // return to 120 by 160.
        if (rect) engine::UiTweens::Size(*rect, CardSmallSize * (focused ? FOCUS_SCALE : 1.0f), FOCUS_TIME);
        if (image) image->Color = focused ? glm::vec4(1.0f) : glm::vec4(0.6f, 0.6f, 0.6f, 1.0f);
    }
    // The order matters: SetInfo reads the card and id that SetInfoCard stores.
    SetInfoCard(id);
    SetInfo(0);
}

void CardsPanel::SetInfoCard(int id) {
    const ::CardsData* table = DataManager::Instance().CardsData;
    _currentCardId = id;
    _currentCard = table ? table->GetCard(id) : nullptr;
    // The page carries on with a null card: SetInfo then blanks the value and hides both buy
    // buttons, and UnlockCurent refuses.
    if (!_currentCard) engine::Log::Warning("cards: no card {} in the table", id);
    for (size_t i = 0; i < CardItems.size(); ++i)
        if (CardItem* item = CardItems[i].Get()) item->SetInfo(_currentCard, Owned(id, item->Level));
}

// Redraws everything that depends on the selected level and stores what UnlockCurent will charge.
// It relies on SetInfoCard having set the current card and its row icons.
void CardsPanel::SetInfo(int level) {
    _currentCardLevel = level;
    for (auto& ref : CardItems)
        if (CardItem* item = ref.Get()) item->SetFocus(item->Level == level);
    const int id = _currentCardId;
    const DataManager& rules = DataManager::Instance();
    const float total = rules.GetTotalBuffCard(static_cast<CardType>(id));
    SetText(TotalValue, "Total: " + FormatValue(id, total));
    SetText(TextName, std::string(TextData::At(TextData::CARD_NAME, id)));
    SetText(TextDes, std::string(TextData::At(TextData::CARD_DES, id)));
    const CardInfo* card = _currentCard;
    SetText(ValueCard, card ? FormatValue(id, At(card->CardValues, level)) : "");

    const bool owned = Owned(id, level);
    if (engine::GameObject* mark = GoPurchased.Get()) mark->SetActive(owned);
    if (engine::Button* b = ButtonCoin.Get()) b->gameObject().SetActive(!owned && card);
    if (engine::Button* b = ButtonGem.Get()) b->gameObject().SetActive(!owned && card);
    // The large picture borrows the sprite already set on the matching row, so the rows have to be
    // filled in before this runs.
    if (engine::Image* big = ImageCard.Get())
        for (auto& ref : CardItems)
            if (CardItem* item = ref.Get(); item && item->Level == level && item->ImageIcon)
                big->SetSprite(item->ImageIcon->GetSprite());

    // A negative table price counts as 0. The gem price is derived from this coin price, so the
    // table needs only one price per level.
    _currentPriceCoin = card ? std::max(0, At(card->PriceGold, level)) : 0;
    _currentPriceGem = UpgradeRules::CardGemPrice(_currentPriceCoin);
    SetText(TextPriceCoin, FormatUtil::FormatMoneyDetail(_currentPriceCoin));
    SetText(TextPriceGem, FormatUtil::FormatMoneyDetail(_currentPriceGem));

    // Switches the label's parent along with it, so whatever surrounds the text doesn't stay
    // behind empty.
    auto note = [](const engine::Ref<engine::Text>& t, bool on) {
        if (engine::Text* p = t.Get()) {
            p->gameObject().SetActive(on);
            if (engine::Transform* parent = p->transform().Parent()) parent->gameObject().SetActive(on);
        }
    };
    // Both notes go off first because this method runs again for each selection, and the branches
    // below turn on one at most.
    note(TextRequireStar, false);
    note(TextRequireVip, false);
    if (owned || !card) return;
    const int vip = At(card->RequireVip, level);
    const int stars = At(card->RequireStars, level);
    const Profile& profile = Preference::Instance().DataGame.PlayerProfile;
    // The table counts VIP ranks from 1 and the profile from 0: a requirement of 3 blocks VipRank
    // 1 (1 < 2) and passes VipRank 2. A requirement of 0 compares with -1 and so blocks no rank
    // from 0 up. VIP is tested before stars, so a card missing both shows only the VIP note.
    if (profile.VipRank < vip - 1) {
        SetText(TextRequireVip, "REQUIRE VIP " + std::to_string(vip));
        if (engine::Image* badge = ImageRequireVip.Get())
            if (PartArt* art = PartArt::Current())
                if (engine::Sprite* s = art->GetVipSprite(vip - 1)) badge->SetSprite(s);
        note(TextRequireVip, true);
        if (engine::Button* b = ButtonCoin.Get()) b->gameObject().SetActive(false);
        if (engine::Button* b = ButtonGem.Get()) b->gameObject().SetActive(false);
    } else if (rules.CountStars() < stars) {
        SetText(TextRequireStar, "REQUIRE " + std::to_string(stars) + " STAR");
        note(TextRequireStar, true);
        // Only the coin button goes; gems still buy a level whose stars are missing.
        if (engine::Button* b = ButtonCoin.Get()) b->gameObject().SetActive(false);
    }
}

// Buys the selected level, repeating the conditions SetInfo used for the buttons, with the prices
// it stored. All refusals come before Purchase, so a refused press costs nothing and changes
// nothing.
void CardsPanel::UnlockCurent(bool byGold) {
    const int id = _currentCardId, level = _currentCardLevel;
    Card* card = SavedCard(id);
    // A level is sold once; one whose VIP rank is not reached is not sold at all, and without
    // the stars only for gems (the buttons say so, this holds even without them).
    if (!card || !_currentCard || Owned(id, level) || level < 0 ||
        static_cast<size_t>(level) >= card->IsUnlock.size())
        return;
    const Profile& profile = Preference::Instance().DataGame.PlayerProfile;
    if (profile.VipRank < At(_currentCard->RequireVip, level) - 1) return;
    if (byGold && DataManager::Instance().CountStars() < At(_currentCard->RequireStars, level)) return;
    // The last step that may return early: an exit below this line would take the payment without
    // giving the level.
    if (!GameController::Purchase(byGold, byGold ? _currentPriceCoin : _currentPriceGem)) return;
    if (auto* audio = GameController::AudioController.Get()) audio->PlayOneShot("Audios/Effect/unlock");
    // Set before SetInfo, which reads ownership back from the profile to swap the buy buttons for
    // the purchased mark.
    card->IsUnlock[static_cast<size_t>(level)] = true;
    SetInfo(level);
    // SetInfo moves only the focus on the rows, so the bought row's lock is cleared separately.
    for (auto& ref : CardItems)
        if (CardItem* item = ref.Get(); item && item->Level == level) item->SetInfo(_currentCard, true);
    // Counted before the check below, so that the check already sees this unlock.
    if (AchieveInfo* achieve = DataManager::Instance().GetAchieveInfo(AchieveType::UNLOCK_CARD))
        AchieveRules::AddValue(*achieve, 1);
    if (::MainController* main = GameState::MainController()) main->CheckAchievementAndQuest();
    if (auto* analytics = GameController::AnalyticsController.Get())
        analytics->LogEvent("unlock_card", "id", std::to_string(id));
}
