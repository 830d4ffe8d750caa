/*
 * Carries an item from its pop-out to its pick-up or expiry. OnStartMove launches it, and Update
 * ages it and pulls it towards a magnet. A trigger contact either starts that pull or calls
 * MoveToTarget, whose flight ends in OnCollect, where the item's effect is applied. Both expiry
 * and collection end in _OnDestroy. The _collecting flag separates the free item from the one
 * already being picked up.
 */
#include "combat/ItemObject.h"
#include "combat/MatchContext.h"
#include "engine/ComponentRegistry.h"

#include "app/AudioController.h"
#include "app/GameController.h"
#include "combat/ContactLayers.h"
#include "combat/MainFighter.h"
#include "combat/Player.h"
#include "combat/PlayerMoving.h"
#include "data/DataManager.h"
#include "data/Preference.h"
#include "data/TextData.h"
#include "engine/Collider2D.h"
#include "engine/FindObjects.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/Tweens.h"

#include <algorithm>
#include <string>

SKYVANE_REGISTER_COMPONENT(ItemObject);

namespace {

const std::string SOUND_POWER_UP = "Audios/Effect/power_up";
const std::string SOUND_REGEN = "Audios/Effect/regen";
const std::string SOUND_SUPER = "Audios/Effect/super";

constexpr float POP_TIME = 0.2f;
constexpr float PICK_UP_TIME = 0.15f;
constexpr float FADE_TIME = 0.4f;
constexpr float FADE_SCALE = 3.0f;

void Play(const std::string& sound) {
    if (AudioController* audio = GameController::AudioController.Get()) audio->PlayOneShot(sound);
}

// Pops the item out: waits for the end of the frame (the caller has placed it
// by then).
engine::Routine PopOut(engine::Transform* t, glm::vec3 destination, glm::vec2 scale) {
    co_await engine::EndOfFrame{};
    // Both tweens run side by side over the same time, so the item reaches full size as it
    // arrives.
    engine::Tweens::Scale(*t, glm::vec3(scale, 1.0f), POP_TIME);
    engine::Tweens::Move(*t, destination, POP_TIME);
}

} // namespace

void ItemObject::Awake() {
    gameObject().Layer = ContactLayers::Item(); // meets only its collectors
    _collider2D = GetComponent<engine::Collider2D>();
    if (!SpriteRenderer) {
        // Coins carry their picture on a child (the spinning coin); others on
        // themselves.
        auto* own = GetComponent<engine::SpriteRenderer>();
        SpriteRenderer = own ? own : gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
    }
    const glm::vec3& s = transform().LocalScale();
    // This is the size PopOut grows back to, so it has to be read before OnStartMove sets the
    // scale to 0.
    _origilScale = {s.x, s.y};
    Fighter();
}

::MainFighter* ItemObject::Fighter() {
    // A ship item swaps the fighter for a new object: look again once the old one has gone.
    if (!MainFighter) {
        // The player's own reference comes first; the scene search is only the fallback.
        if (::Player* player = ::Player::Instance()) MainFighter = player->MainFighter;
        if (!MainFighter) MainFighter = engine::FindObjectOfType<::MainFighter>();
    }
    return MainFighter.Get();
}

void ItemObject::Update() {
    float dt = engine::Time::deltaTime();
    if (gameObject().ActiveInHierarchy()) {
        // Age counts only while the object is active in the hierarchy.
        _timeLife += dt;
        if (_timeLife > TimeAlive) {
            _OnDestroy();
            return;
        }
    }
    if (_absorb) {
        engine::Transform* target = _target.Get();
        // When the magnet has gone the item simply stays where it is.
        if (!target) return;
        glm::vec3 pos = transform().Position();
        glm::vec3 to = target->Position();
        glm::vec3 d = to - pos;
        // The pull is 2D: the item keeps its own z, and the distance ignores depth.
        d.z = 0;
        float dist = glm::length(d);
        // The step never overshoots: 0.02 s allows 0.12 units, but with 0.05 left it moves 0.05.
        // At distance 0 the move is skipped, which avoids dividing by zero.
        float step = std::min(ABSORB_SPEED * dt, dist);
        if (dist > 0) transform().SetPosition(pos + d / dist * step);
    }
}

// Also cancels a magnet pull, which would otherwise compete with the pop-out for the position.
void ItemObject::OnStartMove(glm::vec3 pos) {
    _absorb = false;
    _target.Reset();
    glm::vec3 destination =
        pos + glm::vec3(engine::Random::Range(-0.5f, 0.5f), engine::Random::Range(-0.5f, 0.0f), 0);
    // The jitter is up to 0.5 to either side and up to 0.5 down, and only x is kept within the
    // borders. The inner max keeps the upper limit from falling below the lower one, as std::clamp
    // requires. Without a fighter the x stays unclamped.
    if (::MainFighter* fighter = Fighter())
        if (::PlayerMoving* moving = fighter->PlayerMoving.Get())
            destination.x = std::clamp(destination.x, moving->Borders.MinX,
                                       std::max(moving->Borders.MinX, moving->Borders.MaxX));
    // Hidden at scale 0 at once, because PopOut does not start growing it until the end of the
    // frame.
    transform().SetLocalScale(glm::vec3(0.0f, 0.0f, 1.0f));
    StartCoroutine(PopOut(&transform(), destination, _origilScale));
}

void ItemObject::SetAbsorb(engine::Transform* target) {
    // A null target ends the pull.
    _target = target;
    _absorb = target != nullptr;
}

void ItemObject::MoveToTarget(engine::Transform* target) {
    // The flag is never cleared, so touching the fighter and a drone together still gives one
    // collection.
    if (_collecting || !target) return;
    _collecting = true;
    _absorb = false;
    if (auto* c = _collider2D.Get()) c->SetEnabled(false);
    // Stop the pop-out so it does not fight the pick-up flight.
    StopAllCoroutines();
    // Stopping the coroutine keeps it from starting new tweens; those it has already started must
    // be ended separately.
    engine::Tweens::Kill(transform());
    // The flight aims at where the collector is now and does not follow it afterwards.
    engine::Tweens::Move(transform(), target->Position(), PICK_UP_TIME).OnComplete([this] { OnCollect(); });
}

bool ItemObject::IsInsideCamera() const {
    // The object must be active and the fighter found before the test against RealBorders;
    // otherwise the answer is false.
    if (!GetGameObject() || !gameObject().ActiveInHierarchy()) return false;
    ::MainFighter* fighter = const_cast<ItemObject*>(this)->Fighter();
    if (!fighter) return false;
    ::PlayerMoving* moving = fighter->PlayerMoving.Get();
    if (!moving) return false;
    glm::vec3 p = transform().Position();
    return moving->RealBorders.Rect().Contains({p.x, p.y});
}

bool ItemObject::IsAutoCollect() const {
    return ItemType == ::ItemType::GOLD || ItemType == ::ItemType::POWER_UP;
}

void ItemObject::OnCollect() {
    MatchData& match = DataManager::Instance().MatchData;
    if (ItemType == ::ItemType::GOLD) {
        // Coins are counted before the playing check below, so one whose flight ends after play
        // has stopped still pays.
        match.CoinColect += Value;
        if (AudioController* audio = GameController::AudioController.Get()) audio->PlayCoin();
        _OnDestroy();
    } else {
        engine::Tweens::Kill(transform());
        if (engine::SpriteRenderer* sprite = SpriteRenderer.Get()) {
            engine::Tweens::To(
                *sprite, [sprite] { return sprite->Color.a; }, [sprite](float a) { sprite->Color.a = a; },
                0.0f, FADE_TIME);
        }
        // The object is removed when the growth ends, which takes as long as the fade to
        // transparent; the item's effect below does not wait for it.
        engine::Tweens::Scale(transform(), FADE_SCALE, FADE_TIME).OnComplete([this] { _OnDestroy(); });
    }
    MatchContext* play = MatchContext::Current();
    // Outside play the item still disappears, but has no further effect.
    if (!play || !play->IsPlaying()) return;

    ::Player* player = ::Player::Instance();
    switch (ItemType) {
    case ::ItemType::POWER_UP:
        Play(SOUND_POWER_UP);
        match.PowerUpColect += 1;
        if (::MainFighter* fighter = Fighter()) fighter->TransformToNextBooster();
        break;
    case ::ItemType::SHIP: {
        Play(SOUND_REGEN);
        if (player) player->ChangeShip(Id);
        // In the tutorial the ship still changes, but the first-part talk is left alone.
        if (MatchContext::IsTutorial()) break;
        TutorialInfo& tutorial = Preference::Instance().DataGame.TutorialInfo;
        // The flag is cleared only when the talk really starts. If the player is talking now, it
        // stays set and a later ship item tries again.
        if (tutorial.FirstPart && !play->IsPlayerTalking()) {
            tutorial.FirstPart = false;
            play->PlayTutorial(TextData::FIRS_PART);
        }
        break;
    }
    case ::ItemType::TINY_SHIP:
        Play(SOUND_REGEN);
        if (player) player->ChangeTinyShip(Id);
        break;
    case ::ItemType::AURA:
        Play(SOUND_SUPER);
        match.SuperCollect += 1;
        if (player) player->ExcAuraItem();
        break;
    case ::ItemType::REGEN:
        Play(SOUND_REGEN);
        match.RegenCollect += 1;
        if (player) player->ExcRegenItem();
        break;
    case ::ItemType::DRONE:
        Play(SOUND_REGEN);
        if (player) player->AppearDrone(Id);
        break;
    case ::ItemType::POWER_CORE:
    // Coins were dealt with above; a power core only fades out.
    case ::ItemType::GOLD:
        break;
    }
}

void ItemObject::_OnDestroy() {
    // The match's list is told first, so it does not keep an item that is being destroyed.
    if (MatchContext* match = MatchContext::Current()) match->RemoveItem(this);
    engine::Destroy(GetGameObject());
}

void ItemObject::OnTriggerEnter2D(engine::Collider2D& other) {
    if (_collecting) return;
    const engine::GameObject& o = other.gameObject();
    // The fighter picks up every kind, a drone only coins and power-ups. A magnet merely starts
    // the pull, and the item still has to touch a collector to count.
    if (o.CompareTag("Player") || (o.CompareTag("Drone") && IsAutoCollect())) {
        MoveToTarget(o.GetTransform());
    } else if (o.CompareTag("Magnet") && IsAutoCollect()) {
        SetAbsorb(o.GetTransform());
    }
}

void ItemObject::Visit(engine::FieldVisitor& v) {
    v.Field("TimeAlive", TimeAlive);
    v.Field("ItemType", ItemType);
    v.Field("Id", Id);
    v.Field("SpriteRenderer", SpriteRenderer);
    v.Field("Value", Value);
}
