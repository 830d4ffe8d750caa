/*
 * Scripts a boss fight on two independent routines started together: one in game time for guns,
 * beam and strike, one in real time for the speech bubble. The beam is aimed once before it is
 * shown and again on each late update while it is active, so it tracks the fighter until the
 * attack routine switches it off.
 */
#include "bosses/Boss3Stage0.h"

#include "app/GameController.h"
#include "combat/LaserRenderer.h"
#include "combat/MainFighter.h"
#include "combat/Player.h"
#include "data/TextData.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "ui/DialogManager.h"
#include "ui/DialogPlayerSaid.h"

SKYVANE_REGISTER_COMPONENT(Boss3Stage0);

namespace {
DialogPlayerSaid* Speech() {
    DialogManager* dialogs = GameController::DialogManager.Get();
    return dialogs ? dialogs->DialogPlayerSaid() : nullptr;
}
} // namespace

void Boss3Stage0::Visit(engine::FieldVisitor& v) {
    Boss::Visit(v);
    v.Field("LaserRenderer", LaserRenderer);
}

// If any link is missing or the fighter is dead, the beam's end stays where it was.
void Boss3Stage0::AimLaser() {
    engine::GameObject* laser = LaserRenderer.Get();
    // The leading :: picks the component type, which the field of the same name hides inside this
    // class.
    auto* beam = laser ? laser->GetComponent<::LaserRenderer>() : nullptr;
    engine::GameObject* hit = beam ? beam->LaserHit.Get() : nullptr;
    ::Player* player = ::Player::Instance();
    MainFighter* fighter = player ? player->MainFighter.Get() : nullptr;
    if (hit && fighter && !fighter->IsDead) hit->transform().SetPosition(fighter->transform().Position());
}

void Boss3Stage0::LateUpdate() {
    Boss::LateUpdate();
    // The beam's far end stays on the fighter while it shines.
    if (engine::GameObject* laser = LaserRenderer.Get(); laser && laser->ActiveSelf()) AimLaser();
}

void Boss3Stage0::Start() {
    Boss::Start();
    IsShoot = false;
    // Must follow Boss::Start, which clears promises. From here these parts count for CheckDie
    // even while hidden.
    Promise({1, 4, 5});
    StartCoroutine(_AppearMainPart());
    StartCoroutine(_Talk());
}

engine::Routine Boss3Stage0::_AppearMainPart() {
    co_await engine::WaitForSeconds{OPENING_TIME};
    // A boss killed during the opening must not start shooting.
    IsShoot = !IsDead;
    AppearMainPart(1);
    AppearMainPart(4);
    AppearMainPart(5);
    co_await engine::WaitForSeconds{LASER_TIME};
    if (engine::GameObject* laser = LaserRenderer.Get()) {
        // Aimed before activation so the beam does not first appear at an old target point.
        AimLaser();
        laser->SetActive(true);
    }
    co_await engine::WaitForSeconds{STRIKE_TIME};
    if (::Player* player = ::Player::Instance())
        if (MainFighter* fighter = player->MainFighter.Get()) fighter->OnHit(STRIKE_DAMAGE, false);
    engine::Time::SetTimeScale(STRIKE_TIME_SCALE);
    // This wait runs in scaled time: 0.5 s at scale 0.3 lasts about 1.67 s on the real clock.
    co_await engine::WaitForSeconds{STRIKE_SLOW_TIME};
    engine::Time::SetTimeScale(1.0f);
    if (engine::GameObject* laser = LaserRenderer.Get()) laser->SetActive(false);
}

engine::Routine Boss3Stage0::_Talk() {
    co_await engine::WaitForSecondsRealtime{TALK_TIME};
    // Held as a Ref because the dialog may be destroyed during the waits; each later use checks it
    // again.
    engine::Ref<DialogPlayerSaid> shown(Speech());
    if (DialogPlayerSaid* dialog = shown.Get()) {
        dialog->LetTouchesThrough(true); // the fight goes on under the talk
        dialog->Show(
            [shown] {
                if (DialogPlayerSaid* d = shown.Get()) d->Hide();
            },
            TextData::GUIDE2, false, false, true);
    }
    co_await engine::WaitForSecondsRealtime{TALK_SHOWN};
    // The five seconds are a minimum for an open bubble: it then stays until ReadEnough holds or
    // something else closes it.
    while (const DialogPlayerSaid* d = shown.Get()) {
        if (!d->gameObject().ActiveSelf() || d->ReadEnough()) break;
        co_await engine::NextFrame{};
    }
    if (DialogPlayerSaid* dialog = shown.Get(); dialog && dialog->gameObject().ActiveSelf()) dialog->Hide();
}
