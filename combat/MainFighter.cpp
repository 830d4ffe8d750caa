/*
 * Runs the player's fighter in a match and keeps the HUD in step with its health, booster and
 * aura. A hit passes the power core's block, the visibility and match checks and then the core's
 * special effects; what is left goes to the Character base, followed by the match statistics,
 * feedback and a one-time hint. HUD calls go through MatchContext::Current(), tested for null
 * because no match runs outside the play scene. SetAura starts a countdown that Update ends.
 */
#include "combat/MainFighter.h"

#include "app/AudioController.h"
#include "app/GameController.h"
#include "combat/CameraController.h"
#include "combat/Magnet.h"
#include "combat/MainPart.h"
#include "combat/MatchContext.h"
#include "combat/Player.h"
#include "combat/PlayerMoving.h"
#include "combat/PowerCore.h"
#include "combat/Shield.h"
#include "data/DataManager.h"
#include "data/Preference.h"
#include "data/TextData.h"
#include "engine/ComponentRegistry.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tweens.h"

SKYVANE_REGISTER_COMPONENT(MainFighter);

namespace {
AudioController* Audio() {
    return GameController::AudioController.Get();
}

// A core without a profile entry counts as level 0, which keeps it below the level 10 that the
// effects in OnHit ask for.
int SavedCoreLevel(int id) {
    const Part* part = Preference::Instance().DataGame.PlayerProfile.GetPowerCoreInfo(id);
    return part ? part->Level : 0;
}
} // namespace

void MainFighter::Visit(engine::FieldVisitor& v) {
    Character::Visit(v);
    v.Field("TinyL", TinyL);
    v.Field("TinyR", TinyR);
    v.Field("AuraEffect", AuraEffect);
}

void MainFighter::Awake() {
    Character::Awake();
    PlayerMoving = GetComponent<::PlayerMoving>();
    Magnet = gameObject().GetComponentInChildren<::Magnet>(true);
}

// The base runs first, so UpdateUI shows the health and booster it leaves behind.
void MainFighter::Reset() {
    Character::Reset();
    UpdateUI();
    // The range is worked out from the authored radius, not the current one, so repeated resets do
    // not stack.
    if (::Magnet* magnet = Magnet.Get())
        magnet->InitMagnetRange(DataManager::Instance().GetMagnetRange(magnet->BaseRange()));
    // The extra gun joins from level 10 of the fighter's own gun.
    if (MainParts.size() > 3 && MainParts[3]) {
        const bool show = MainParts[0] && MainParts[0]->PartLevel > 9;
        MainParts[3]->gameObject().SetActive(show);
    }
}

void MainFighter::OnHit(float damage, bool isImpact) {
    ::PowerCore* core = PowerCore.Get();
    // The block comes off before the test for zero: a hit of 5 against a block of 5 leaves 0 and
    // ends here, with no sound, statistics or booster loss.
    if (core) damage -= core->BlockDamage();
    if (!IsInsideCamera() || damage <= 0 || IsImmortal) return;
    MatchContext* pc = MatchContext::Current();
    if (!pc || !pc->IsPlaying()) return;

    DataGame& game = Preference::Instance().DataGame;
    const Player* player = Player::Instance();
    const int coreId = player ? player->CurrentPowerCore : DataManager::Instance().CurrentPowerCore;
    // While IsFirstTimeOpen is set no core effect can swallow a hit, though the block above still
    // counts.
    if (!game.IsFirstTimeOpen) {
        // Strike core: a fifth of the hits fire the core's weapon instead of landing.
        if (coreId == 1 && SavedCoreLevel(1) >= 10 && engine::Random::Range(0, 100) < 20) {
            if (core) core->Shoot();
            return;
        }
        // Shield core: a fifth of the hits raise its shield instead.
        if (coreId == 2 && SavedCoreLevel(2) >= 10 && engine::Random::Range(0, 100) < 20) {
            if (core) core->ActiveShield();
            return;
        }
        // Armour core: one rescue per match from a fatal hit.
        if (coreId == 3 && SavedCoreLevel(3) >= 10 && damage >= CurrentHearth && pc->IsFirstFatalDamaged) {
            pc->IsFirstFatalDamaged = false;
            if (player)
                if (::Shield* shield = player->Shield.Get()) shield->ActiveShield();
            return;
        }
    }

    // From here the hit has landed. The HUD percentage is read after the base has handled the
    // damage, and hits swallowed above never reach the counters below.
    Character::OnHit(damage, isImpact);
    pc->SetHPPercent(GetCurrentHpPercentage());
    MatchData& match = DataManager::Instance().MatchData;
    match.IsUndamaged = false;
    match.DamagedCount += 1;
    if (match.BossOnField) match.BossHits += 1;
    SubtractBooster(1);
    pc->SetBoostNum(GetCurrentBooster());

    // glm takes w first, so this quaternion means no rotation.
    if (isImpact)
        if (const engine::GameObject* effect = ImpactEffect.Get())
            engine::Instantiate(effect, transform().Position(), glm::quat(1, 0, 0, 0));
    if (AudioController* audio = Audio()) {
        audio->PlayOneShot("Audios/Effect/playerhit");
        audio->PlayVibrate();
    }
    if (::CameraController* cam = pc->CameraController.Get()) cam->Rumble(HIT_RUMBLE, HIT_RUMBLE_TIME);
    ShowFirstTimeHint(game.TutorialInfo.FirstDamaged, TextData::FIRST_DAMAGED);
}

// The flag is a reference into the saved tutorial data. It is cleared only once the hint can
// really open; if the pilot is talking or play has stopped, it stays set and the hint waits for
// the next occasion.
void MainFighter::ShowFirstTimeHint(bool& flag, std::string_view text) {
    if (MatchContext::IsTutorial() || !flag) return;
    MatchContext* match = MatchContext::Current();
    if (!match || !match->IsPlaying() || match->IsPlayerTalking()) return;
    flag = false;
    match->PlayTutorial(text);
}

void MainFighter::AddHp(float hp, bool showHpBar) {
    Character::AddHp(hp, showHpBar);
    if (MatchContext* match = MatchContext::Current()) match->SetHPPercent(GetCurrentHpPercentage());
}

void MainFighter::AddBooster(int amount) {
    Character::AddBooster(amount);
    if (MatchContext* match = MatchContext::Current()) match->SetBoostNum(GetCurrentBooster());
}

void MainFighter::Destruction() {
    if (IsInsideCamera())
        if (const engine::GameObject* vfx = DestructionVFX.Get())
            engine::Instantiate(vfx, transform().Position(), glm::quat(1, 0, 0, 0));
    IsDead = true;
    IsShoot = false;
    // The fighter is hidden, not removed, so a second chance can bring it back.
    if (Player* player = Player::Instance()) player->gameObject().SetActive(false);
    MatchContext* match = MatchContext::Current();
    if (match)
        if (::CameraController* cam = match->CameraController.Get()) cam->Shake(0.1f);
    if (AudioController* audio = Audio()) {
        audio->PlayDeadVibrate();
        audio->PlayOneShot("Audios/Effect/player_dead");
    }
    // Only a match still in play is ended, so a fighter destroyed after the match has finished
    // does not trigger GameOver again.
    if (match && match->IsPlaying()) match->GameOver();
}

// The new time replaces what is left rather than adding to it: 5 seconds given with 3 remaining
// makes 5, not 8.
void MainFighter::SetAura(float time) {
    _maxAuraTime = _auraTime = time;
    IsAura = true;
    if (engine::GameObject* aura = AuraEffect.Get()) aura->SetActive(true);
    if (MatchContext* match = MatchContext::Current()) match->SetAura(time);
}

void MainFighter::UpdateUI() {
    MatchContext* match = MatchContext::Current();
    if (!match) return;
    match->SetHPPercent(GetCurrentHpPercentage());
    match->SetBoostNum(GetCurrentBooster());
}

void MainFighter::OnWin() {
    if (::PlayerMoving* moving = PlayerMoving.Get()) moving->SetAnim("fly");
    // InBack dips slightly the other way before the fighter flies up to y 8.
    engine::Tweens::MoveY(transform(), 8.0f, 0.8f).SetEase(engine::Ease::InBack);
}

void MainFighter::TransformToNextBooster() {
    AddBooster(1);
    if (MatchContext* match = MatchContext::Current()) match->SetBoostNum(GetCurrentBooster());
    ShowFirstTimeHint(Preference::Instance().DataGame.TutorialInfo.FirstPowerUp, TextData::FIRST_POWERUP);
}

void MainFighter::Update() {
    if (!IsAura) return;
    _auraTime -= engine::Time::deltaTime();
    // A frame rarely lands on exactly zero: 0.01 left minus a 0.016 frame gives -0.006, hence the
    // test for zero or less.
    if (_auraTime <= 0) {
        IsAura = false;
        if (engine::GameObject* aura = AuraEffect.Get()) aura->SetActive(false);
    }
}
