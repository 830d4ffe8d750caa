/*
 * Takes payment for a box, draws its rewards and plays the reveal. Show prepares the screen for
 * one kind of box, OnOpenButton pays, and Open starts the coroutine that credits the rewards and
 * then animates them. The kind in _typeBox decides the price, the counter and the reward amounts,
 * while _opening turns both buttons off during the coroutine. Box and key counts live in the
 * player's profile, and the dialog keeps no copy of them.
 */
#include "ui/DialogOpenBox.h"

#include "app/AudioController.h"
#include "app/GameController.h"
#include "data/BoxDropRate.h"
#include "data/DataManager.h"
#include "data/Grant.h"
#include "data/TextData.h"
#include "engine/ComponentRegistry.h"
#include "engine/Content.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tweens.h"
#include "services/QelAdManager.h"
#include "ui/BoxItem.h"
#include "ui/DialogBox.h"
#include "ui/DialogManager.h"
#include "ui/Later.h"
#include "ui/Toast.h"
#include "ui/TwinklingStars.h"

#include <algorithm>
#include <fmt/format.h>

SKYVANE_REGISTER_COMPONENT(DialogOpenBox);

namespace {
// The integer Range leaves out its upper end, hence the + 1: RangeIn(1, 3) asks for Range(1, 4)
// and gives 1, 2 or 3.
int RangeIn(int low, int high) { // both ends included
    return engine::Random::Range(low, high + 1);
}
void Play(const char* clip) {
    if (auto* audio = GameController::AudioController.Get()) audio->PlayOneShot(clip);
}
} // namespace

void DialogOpenBox::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("ImageChest", ImageChest);
    v.Field("ButtonOpen", ButtonOpen);
    v.Field("ButtonClose", ButtonClose);
    v.Field("SpriteStar", SpriteStar);
    v.Field("TextYouGot", TextYouGot);
    v.Field("TextBoxName", TextBoxName);
    v.Field("TextNumBox", TextNumBox);
    v.Field("BoxItems", BoxItems);
    v.Field("GoPayFree", GoPayFree);
    v.Field("GoPayNormal", GoPayNormal);
    v.Field("GoPaySuper", GoPaySuper);
    v.Field("GoPayMega", GoPayMega);
    v.Field("ButtonNext_Node", ButtonNext_Node);
    v.Field("BoxsSprite", BoxsSprite);
}

void DialogOpenBox::Start() {
    Popup::Start();
    twinkle::Start(Group.Get(), SpriteStar.Get());
    shop::Wire(ButtonOpen, this, [](DialogOpenBox& d) { d.OnOpenButton(); });
    shop::Wire(ButtonClose, this, [](DialogOpenBox& d) { d.OnCloseButton(); });
}

const BoxDropRate* DialogOpenBox::DropRates() {
    return engine::Content::LoadData<BoxDropRate>(DROP_RATE_PATH);
}

int DialogOpenBox::DrawKind(const std::vector<int>& rates) {
    // The smaller of the two sizes bounds the copy, so a short table is read only to its end.
    // Working on a copy also leaves the caller's table as it was when negative weights are raised
    // to 0.
    std::vector<int> weights(rates.begin(),
                             rates.begin() + std::min<size_t>(rates.size(), BoxDropRate::KINDS));
    for (int& w : weights)
        w = std::max(w, 0);
    return DataManager::RandomId(weights);
}

BoxItemInfo DialogOpenBox::RandomBoxItem(int type) {
    // Stands in for the table when the rates cannot be read; the draw then falls back to kind 0
    // instead of failing.
    static const std::vector<int> none;
    const BoxDropRate* rates = DropRates();
    return RandomBoxItem(type, rates ? rates->Table(type) : none);
}

// Draws the kind first, then an amount that depends on both the box and the kind. IsHigh marks the
// upper part of an amount's range, and only the piece kinds get a part Id.
BoxItemInfo DialogOpenBox::RandomBoxItem(int type, const std::vector<int>& rates) {
    BoxItemInfo info;
    info.BoxItemType = DrawKind(rates);
    const auto kind = static_cast<BoxItemType>(info.BoxItemType);
    if (type == 0) {
        info.Amount = 1;
        if (kind == BoxItemType::BONUS_COIN) {
            // Range(0, 5) gives 0 to 4, so four draws in five pay 1000 to 3000 coins and the fifth
            // pays 4000 to 10000. The highlight starts at 8000.
            info.Amount = engine::Random::Range(0, 5) <= 3 ? 1000 * RangeIn(1, 3) : 1000 * RangeIn(4, 10);
            info.IsHigh = info.Amount > 7999;
        } else if (kind == BoxItemType::BONUS_GEM) {
            // Four draws in five pay 10 gems, the fifth 20 to 50; 40 and 50 are highlighted.
            info.Amount = engine::Random::Range(0, 5) <= 3 ? 10 : 10 * RangeIn(2, 5);
            info.IsHigh = info.Amount > 39;
        }
    } else if (type == 1) {
        switch (kind) {
        case BoxItemType::BONUS_COIN:
            // Pays 10000 to 100000 coins in steps of 1000, highlighted from 80000.
            info.Amount = 1000 * RangeIn(10, 100);
            info.IsHigh = info.Amount > 79999;
            break;
        case BoxItemType::BONUS_GEM:
            // Pays 50 to 300 gems in steps of 10, highlighted from 250.
            info.Amount = 10 * RangeIn(5, 30);
            info.IsHigh = info.Amount > 249;
            break;
        case BoxItemType::KEY:
            info.Amount = 1;
            info.IsHigh = true;
            break;
        case BoxItemType::SHIELD:
        case BoxItemType::CLEAR_ENEMYTER:
        case BoxItemType::SHIP_PIECES:
        case BoxItemType::TINYSHIP_PIECES:
        case BoxItemType::POWERCORE_PIECES:
            // Of the possible 2, 3 and 4, only 4 is highlighted.
            info.Amount = RangeIn(2, 4);
            info.IsHigh = info.Amount > 3;
            break;
        default:
            info.Amount = 3;
            break;
        }
    } else {
        if (kind == BoxItemType::BONUS_COIN) {
            // Pays 100000 to 400000 coins, highlighted from 300000.
            info.Amount = 1000 * RangeIn(100, 400);
            info.IsHigh = info.Amount > 299999;
        } else if (kind == BoxItemType::BONUS_GEM) {
            info.Amount = 10 * RangeIn(5, 30);
            info.IsHigh = info.Amount > 249;
        } else {
            // In a mega box each remaining kind, keys included, pays a fixed 20.
            info.Amount = 20;
        }
    }
    // Pieces belong to one part, so an index is drawn as well: 0 to 5 for ships and wing ships, 0
    // to 3 for power cores.
    if (kind == BoxItemType::SHIP_PIECES || kind == BoxItemType::TINYSHIP_PIECES)
        info.Id = RangeIn(0, 5);
    else if (kind == BoxItemType::POWERCORE_PIECES)
        info.Id = RangeIn(0, 3);
    return info;
}

void DialogOpenBox::ClaimItem(const BoxItemInfo& info) {
    Profile& p = shop::Player();
    const int kind = info.BoxItemType;
    auto piece = [&](std::vector<Part>& parts) {
        // An Id outside the player's part list adds nothing.
        if (info.Id >= 0 && static_cast<size_t>(info.Id) < parts.size())
            AddSaturated(parts[static_cast<size_t>(info.Id)].Piece, info.Amount);
    };
    // The kinds from 0 to CLEAR_ENEMYTER serve directly as indexes into NumBoosters, so their enum
    // values must keep matching that list.
    if (kind >= 0 && kind <= static_cast<int>(BoxItemType::CLEAR_ENEMYTER)) {
        // A shorter list is grown before it is indexed: kind 2 on an empty list makes three
        // entries, the new ones 0.
        if (p.NumBoosters.size() <= static_cast<size_t>(kind))
            p.NumBoosters.resize(static_cast<size_t>(kind) + 1, 0);
        AddSaturated(p.NumBoosters[static_cast<size_t>(kind)], info.Amount);
    } else if (kind == static_cast<int>(BoxItemType::BONUS_COIN)) {
        AddSaturated(p.Coin, info.Amount);
    } else if (kind == static_cast<int>(BoxItemType::BONUS_GEM)) {
        AddSaturated(p.Gem, info.Amount);
    } else if (kind == static_cast<int>(BoxItemType::KEY)) {
        AddSaturated(p.NumKey, info.Amount);
    } else if (kind == static_cast<int>(BoxItemType::SHIP_PIECES)) {
        piece(p.ShipParts);
    } else if (kind == static_cast<int>(BoxItemType::TINYSHIP_PIECES)) {
        piece(p.TinyParts);
    } else if (kind == static_cast<int>(BoxItemType::POWERCORE_PIECES)) {
        piece(p.PowerCoreParts);
    }
}

void DialogOpenBox::Show(int type) {
    Popup::Show();
    // Stops an opening left running by an earlier Show. A stopped coroutine does not reach its
    // last lines, so _opening is cleared here and the buttons are shown again below.
    StopCoroutine(_openRoutine);
    _opening = false;
    Reset();
    // The clamped kind indexes the chest sprites and names and is read by GetNumBox, so it must be
    // set before them; a type of 7 becomes 2.
    _typeBox = std::clamp(type, 0, 2);
    shop::SetSprite(ImageChest, shop::At(BoxsSprite, _typeBox));
    // An opening that was cut short can leave the chest squeezed or swollen.
    if (engine::Image* chest = ImageChest.Get()) chest->transform().SetLocalScale(glm::vec3(1.0f));
    shop::SetText(TextBoxName, std::string(TextData::At(TextData::BOXS_NAME, _typeBox)));
    // Writes the same count back for the sake of the price tags and the label, which SetNumBox
    // refreshes.
    SetNumBox(GetNumBox());
    shop::Show(ButtonOpen, true);
    shop::Show(ButtonClose, true);
    shop::Show(ButtonNext_Node, false);
    QelAdManager& ads = QelAdManager::Instance();
    ads.HideBannerAd();
    ads.ShowNativeAd(QelAdPosition::Bottom, 0);
    engine::Ref<DialogOpenBox> self(this);
    ui::Later(2.0f, [self] {
        if (DialogOpenBox* d = self.Get()) d->ShowBtn();
    });
}

int DialogOpenBox::GetNumBox() const {
    const Profile& p = shop::Player();
    switch (_typeBox) {
    case 0:
        return p.NumNormalBox;
    case 1:
        return p.NumSuperBox;
    default:
        // Whole boxes only: 45 keys make 2, and the 5 left over stay in the profile.
        return p.NumKey / KEYS_FOR_MEGA;
    }
}

// Stores the count and shows the matching price tag. For a mega box nothing is stored, since its
// count is derived from the keys, and the key price shows even when enough keys are held.
void DialogOpenBox::SetNumBox(int num) {
    Profile& p = shop::Player();
    num = std::max(num, 0);
    shop::Show(GoPayNormal, false);
    shop::Show(GoPaySuper, false);
    shop::Show(GoPayMega, false);
    shop::Show(GoPayFree, num > 0);
    if (_typeBox == 0) {
        p.NumNormalBox = num;
        shop::Show(GoPayNormal, num == 0);
    } else if (_typeBox == 1) {
        p.NumSuperBox = num;
        shop::Show(GoPaySuper, num == 0);
    } else {
        shop::Show(GoPayFree, false);
        shop::Show(GoPayMega, true);
    }
    shop::SetText(TextNumBox, fmt::format("x{}", num));
    shop::Show(TextNumBox, num > 0);
}

void DialogOpenBox::OnOpenButton() {
    if (_opening) return; // the buttons are hidden while a box opens; a late click pays nothing
    const int n = GetNumBox();
    if (n > 0) {
        if (_typeBox == 2) {
            // SetNumBox does not touch keys, so they are taken here and the count is worked out
            // again: 45 keys become 25 and the label drops from x2 to x1.
            shop::Player().NumKey -= KEYS_FOR_MEGA;
            SetNumBox(GetNumBox());
        } else {
            SetNumBox(n - 1);
        }
        Open();
        return;
    }
    // Mega boxes have no coin or gem price, so too few keys end in a message.
    if (_typeBox == 2) {
        if (auto* dialogs = GameController::DialogManager.Get())
            if (::Toast* toast = dialogs->Toast()) toast->Show(std::string(TextData::NOT_ENOUGH_KEY));
        return;
    }
    // The first argument picks the currency, true for coins and false for gems. A failed purchase
    // opens nothing.
    const bool paid = _typeBox == 1 ? GameController::Purchase(false, SUPER_PRICE_GEMS)
                                    : GameController::Purchase(true, NORMAL_PRICE_COINS);
    if (paid) Open();
}

void DialogOpenBox::Open() {
    // Two openings at once would both move the chest and fill the same cells.
    StopCoroutine(_openRoutine);
    _openRoutine = StartCoroutine(_Open());
}

engine::Routine DialogOpenBox::_Open() {
    _opening = true;
    Reset();
    shop::Show(ButtonOpen, false);
    shop::Show(ButtonClose, false);
    engine::Image* chestImage = ImageChest.Get();
    // The chest image is optional. Without it the waits still run, so the rewards are drawn 0.25 +
    // 0.2 + 0.1 = 0.55 seconds in either way.
    engine::Transform* chest = chestImage ? &chestImage->transform() : nullptr;
    if (chest) engine::Tweens::Scale(*chest, glm::vec3(0.95f, 0.75f, 1.0f), 0.2f);
    co_await engine::WaitForSeconds{0.25f};
    if (chest) engine::Tweens::Scale(*chest, 1.6f, 0.2f).SetEase(engine::Ease::OutQuart);
    co_await engine::WaitForSeconds{0.2f};
    if (chest) engine::Tweens::Scale(*chest, 1.3f, 0.1f);
    co_await engine::WaitForSeconds{0.1f};

    // Every reward is drawn and granted here, before the reveal.
    const int count = _typeBox == 0 ? 3 : 5;
    _lastRewards.clear();
    for (int i = 0; i < count; ++i) {
        const BoxItemInfo info = RandomBoxItem(_typeBox);
        _lastRewards.push_back(info);
        // Credited before the cell is looked up, so a reward counts even when the layout has no
        // cell for it. It also stays with the player if a new Show stops the coroutine during the
        // reveal.
        ClaimItem(info);
        if (static_cast<size_t>(i) >= BoxItems.size()) continue;
        if (BoxItem* cell = BoxItems[static_cast<size_t>(i)].Get()) {
            cell->SetInfo(info, info.IsHigh);
            cell->gameObject().SetActive(true);
            // Shrinks the background to nothing, so the active cell shows none of it until its
            // turn in the next loop.
            if (engine::Image* bkg = cell->ImageBackground.Get())
                bkg->transform().SetLocalScale(glm::vec3(0.0f));
        }
    }
    engine::Log::Info("box {} opened: {} rewards", _typeBox, count);
    shop::Show(TextYouGot, true);

    for (int i = 0; i < count; ++i) {
        if (chest)
            engine::Tweens::NewSequence()
                .Append(engine::Tweens::LocalRotate(*chest, -10.0f, 0.05f))
                .Append(engine::Tweens::LocalRotate(*chest, 10.0f, 0.1f))
                .Append(engine::Tweens::LocalRotate(*chest, 0.0f, 0.05f))
                .SetTarget(chest->gameObject());
        // Each reward takes 0.05 + 0.5 seconds, so three take 1.65 and five take 2.75.
        co_await engine::WaitForSeconds{0.05f};
        Play("Audios/Effect/card");
        if (static_cast<size_t>(i) < BoxItems.size())
            if (BoxItem* cell = BoxItems[static_cast<size_t>(i)].Get())
                if (engine::Image* bkg = cell->ImageBackground.Get()) {
                    engine::Transform& t = bkg->transform();
                    // Starts the background at the chest; the local move to zero then carries it
                    // to its own place in the cell.
                    if (chest) t.SetPosition(chest->Position());
                    engine::Tweens::LocalMove(t, glm::vec3(0.0f), 0.3f);
                    engine::Tweens::Scale(t, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
                }
        // Two yoyo loops go to 1.4 and back, so each reward finds the chest at its 1.3 again.
        if (chest) engine::Tweens::Scale(*chest, 1.4f, 0.1f).SetLoops(2, engine::LoopType::Yoyo);
        co_await engine::WaitForSeconds{0.5f};
    }
    if (chest) engine::Tweens::Scale(*chest, 1.0f, 0.25f);
    co_await engine::WaitForSeconds{0.25f};
    shop::Show(ButtonOpen, true);
    shop::Show(ButtonClose, true);
    // Cleared only at the end, because both button handlers return early while it is set.
    _opening = false;
}

void DialogOpenBox::Reset() {
    for (auto& ref : BoxItems)
        if (BoxItem* cell = ref.Get()) cell->gameObject().SetActive(false);
    shop::Show(TextYouGot, false);
}

void DialogOpenBox::ShowBtn() {
    shop::Show(ButtonNext_Node, true);
}

void DialogOpenBox::OnCloseButton() {
    if (_opening) return;
    Hide();
    QelAdManager::Instance().ShowAD(QelAdType::Show_native);
    // The dialog is looked up again after the delay instead of being captured, and nothing happens
    // if it is not found.
    ui::Later(0.5f, [] {
        if (auto* dialogs = GameController::DialogManager.Get())
            if (DialogOpenBox* d = dialogs->DialogOpenBox()) d->OnClose();
    });
    // The box list may still be active behind this dialog, and its counts have changed.
    if (auto* dialogs = GameController::DialogManager.Get())
        if (DialogBox* box = dialogs->DialogBox(); box && box->gameObject().ActiveSelf()) box->InitInfo();
}

// Reverses the ad change made in Show: the native ad goes, the banner returns, and an interstitial
// is requested.
void DialogOpenBox::OnClose() {
    QelAdManager& ads = QelAdManager::Instance();
    ads.HideNativeAd();
    ads.ShowBannerAd(QelAdSize::Default, QelAdPosition::Bottom, 0);
    ads.ShowInterstitialAd();
}
