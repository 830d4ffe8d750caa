/*
 * Fills the boss's HUD widgets once a frame from the Boss it is bound to. While it has none,
 * Update searches the match's enemies and hands the first living boss to Bind, which resets the
 * widgets for it. The bar stays bound until that object is gone, so it also covers the death
 * sequence. One overlay image serves both the one-shot flash and the warning pulse, and Update
 * works out its colour from their two countdowns.
 */
#include "match/BossBar.h"

#include "bosses/Boss.h"
#include "combat/CameraController.h"
#include "combat/HPBar.h"
#include "combat/MainPart.h"
#include "combat/MatchContext.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

SKYVANE_REGISTER_COMPONENT(BossBar);

void BossBar::Visit(engine::FieldVisitor& v) {
    v.Field("Group", Group);
    v.Field("TextName", TextName);
    v.Field("ImageFill", ImageFill);
    v.Field("ImageTrail", ImageTrail);
    v.Field("ImageParts", ImageParts);
    v.Field("SpritePartAlive", SpritePartAlive);
    v.Field("SpritePartWaiting", SpritePartWaiting);
    v.Field("SpritePartDead", SpritePartDead);
    v.Field("ImageFlash", ImageFlash);
    v.Field("ColorWarning", ColorWarning);
    v.Field("ColorDeath", ColorDeath);
}

void BossBar::Start() {
    if (engine::CanvasGroup* g = Group.Get()) g->Alpha = 0.0f;
    if (engine::Image* f = ImageFlash.Get()) f->SetAlpha(0.0f);
}

Boss* BossBar::Shown() const {
    return _boss.Get();
}

float BossBar::Fill() const {
    const engine::Image* fill = ImageFill.Get();
    return fill ? fill->FillAmount : 0.0f;
}

float BossBar::FlashAlpha() const {
    const engine::Image* f = ImageFlash.Get();
    return f ? f->Alpha() : 0.0f;
}

void BossBar::Warn(float seconds) {
    _warnLeft = std::max(0.0f, seconds);
    Rumble(ARRIVAL_RUMBLE * 0.5f, seconds);
}

void BossBar::Rumble(float force, float seconds) {
    if (MatchContext* match = MatchContext::Current())
        if (::CameraController* cam = match->CameraController.Get()) cam->Rumble(force, seconds);
}

void BossBar::Flash(glm::vec4 color, float alpha, float seconds) {
    _flashColor = color;
    _flashAlpha = alpha;
    _flashTime = _flashLeft = seconds;
}

void BossBar::Bind(Boss* boss) {
    _boss = engine::Ref<Boss>(boss);
    _dyingSeen = false;
    // NONE is never worked out for a part, so clearing to it makes the UpdateParts call below set
    // every shown mark afresh, even where the last boss's part had the same state.
    _states.fill(PartState::NONE);
    if (engine::Text* name = TextName.Get()) name->SetText(boss->CharacterInfo.Name);
    // The bar up here says what the small one over the boss said.
    if (::HPBar* small = boss->HpBar.Get()) small->gameObject().SetActive(false);
    boss->HpBar = {};
    const int shown =
        std::min<int>(static_cast<int>(boss->MainParts.size()), static_cast<int>(ImageParts.size()));
    // Marks beyond the boss's parts are switched off: with 5 parts and 8 marks, 0 to 4 show and 5
    // to 7 hide.
    for (int k = 0; k < static_cast<int>(ImageParts.size()); ++k)
        if (engine::Image* pip = ImageParts[k].Get()) pip->gameObject().SetActive(k < shown && k < MAX_PARTS);
    if (engine::Image* trail = ImageTrail.Get()) trail->FillAmount = 1.0f;
    UpdateParts(*boss);
    Flash(ColorWarning, WARN_ALPHA, FADE_TIME * 2);
    Rumble(ARRIVAL_RUMBLE, 0.5f);
}

void BossBar::UpdateParts(Boss& boss) {
    const int shown =
        std::min({static_cast<int>(boss.MainParts.size()), static_cast<int>(ImageParts.size()), MAX_PARTS});
    for (int k = 0; k < shown; ++k) {
        const MainPart* part = boss.MainParts[k].Get();
        // The null test must come first: a part whose object is gone counts as dead and is not
        // dereferenced.
        const PartState state = !part || part->IsDead                    ? PartState::DEAD
                                : part->gameObject().ActiveInHierarchy() ? PartState::ALIVE
                                                                         : PartState::WAITING;
        if (state == _states[k]) continue;
        _states[k] = state;
        engine::Image* pip = ImageParts[k].Get();
        if (!pip) continue;
        const engine::AssetRef<engine::Sprite>& sprite = state == PartState::ALIVE     ? SpritePartAlive
                                                         : state == PartState::WAITING ? SpritePartWaiting
                                                                                       : SpritePartDead;
        pip->SetSprite(sprite.Get());
    }
}

void BossBar::Update() {
    // Unscaled time keeps the fades, trail and pulses at their normal pace while the match runs in
    // slow motion.
    const float dt = engine::Time::unscaledDeltaTime();
    Boss* boss = _boss.Get();
    if (!boss) {
        // Only a boss seen dying earns the blast; one that disappears in any other way just lets
        // the bar fade out.
        if (_dyingSeen) {
            // The boss is gone: its last blast whites out the field.
            _dyingSeen = false;
            Flash(ColorDeath, 1.0f, DEATH_FLASH_TIME);
            Rumble(DEATH_RUMBLE, DEATH_FLASH_TIME);
        }
        if (MatchContext* match = MatchContext::Current())
            for (const auto& enemy : match->ListEnemy) {
                Character* c = enemy.Get();
                if (!c || c->IsDead || c->CharacterInfo.CharacterType != CharacterType::ENEMY_BOSS) continue;
                if (auto* found = dynamic_cast<Boss*>(c)) {
                    Bind(found);
                    boss = found;
                    break;
                }
            }
    }

    if (boss) {
        const float hp =
            boss->IsDead ? 0.0f : std::clamp(boss->GetCurrentHpPercentage() / 100.0f, 0.0f, 1.0f);
        // std::clamp lets NaN through, so a percentage that is not a number is caught here and
        // drawn as empty.
        if (engine::Image* fill = ImageFill.Get()) fill->FillAmount = std::isnan(hp) ? 0.0f : hp;
        // The trail never drops below the fill. At 0.5 a second, a hit from 1.0 to 0.6 is caught
        // up in 0.8 s.
        if (engine::Image* trail = ImageTrail.Get())
            trail->FillAmount = std::max(Fill(), trail->FillAmount - TRAIL_SPEED * dt);
        UpdateParts(*boss);
        if (boss->IsDying() && !_dyingSeen) {
            _dyingSeen = true;
            const float sequence =
                Boss::DEATH_FIRST_WAIT + Boss::DEATH_EXPLOSIONS * (Boss::DEATH_TINT_TIME + 0.1f);
            Rumble(DEATH_RUMBLE * 0.4f, sequence);
        }
    }

    const float target = boss ? 1.0f : 0.0f;
    if (_shown != target) {
        // Clamping lands exactly on the target, which is what lets the inequality test above end
        // the fade.
        _shown = target > _shown ? std::min(target, _shown + dt / FADE_TIME)
                                 : std::max(target, _shown - dt / FADE_TIME);
        if (engine::CanvasGroup* g = Group.Get()) g->Alpha = _shown;
    }

    engine::Image* flash = ImageFlash.Get();
    if (!flash) return;
    float alpha = 0.0f;
    glm::vec4 color = _flashColor;
    if (_flashLeft > 0.0f) {
        _flashLeft = std::max(0.0f, _flashLeft - dt);
        alpha = _flashAlpha * _flashLeft / _flashTime;
    }
    if (_warnLeft > 0.0f) {
        _warnLeft = std::max(0.0f, _warnLeft - dt);
        // Swings between 0 and WARN_ALPHA: with 0.25 s left the cosine is -1 and the red is at its
        // full 0.32, with 0 s left it is 0, so the warning ends dark.
        const float pulse = WARN_ALPHA * 0.5f * (1.0f - std::cos(_warnLeft / WARN_PULSE * 6.2831853f));
        // The stronger of flash and pulse wins outright; their colours are not mixed.
        if (pulse > alpha) {
            alpha = pulse;
            color = ColorWarning;
        }
    }
    // Testing the image's own alpha as well lets one last write of 0 through, without which a
    // faint tint would stay on the field.
    if (alpha <= 0.0f && flash->Alpha() <= 0.0f) return;
    flash->Color = glm::vec4(glm::vec3(color), alpha);
}
