/*
 * Keeps two drawn lines and an edge trigger strung between MainParts 0 and 1 of an enemy. Awake
 * fills in missing references, Start tests both posts and hooks their death callbacks, and Update
 * moves the trigger and redraws the lines until Post returns null for either end. SwitchOff then
 * sets _off, which Update and the trigger handler both test first.
 */
#include "combat/LightningStatic.h"

#include "app/AudioController.h"
#include "app/GameController.h"
#include "combat/BeamLine.h"
#include "combat/Enemy.h"
#include "combat/MainFighter.h"
#include "combat/MainPart.h"
#include "combat/Player.h"
#include "engine/ComponentRegistry.h"
#include "engine/EdgeCollider2D.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Log.h"

SKYVANE_REGISTER_COMPONENT(LightningStatic);

const std::string LightningStatic::BREAK_SOUND = "Audios/Effect/explosion1";

void LightningStatic::Visit(engine::FieldVisitor& v) {
    v.Field("LineRenderer", LineRenderer);
    v.Field("LineRenderer2", LineRenderer2);
    v.Field("EdgeCollider2D", EdgeCollider2D);
    v.Field("Enemy", Enemy);
    v.Field("_textureScrollSpeed", _textureScrollSpeed);
    v.Field("_textureLengthScale", _textureLengthScale);
}

void LightningStatic::Awake() {
    // The field Enemy hides the class of the same name in here, so the type has to be written
    // ::Enemy.
    if (!Enemy) Enemy = gameObject().GetComponentInParent<::Enemy>();
    if (!EdgeCollider2D) EdgeCollider2D = GetComponent<engine::EdgeCollider2D>();
}

// Null stands for every way a post can fail: no owner, too few parts, an empty reference or a dead
// part.
MainPart* LightningStatic::Post(size_t index) const {
    const ::Enemy* owner = Enemy.Get();
    if (!owner || index >= owner->MainParts.size()) return nullptr;
    MainPart* part = owner->MainParts[index].Get();
    return part && !part->IsDead ? part : nullptr;
}

void LightningStatic::Start() {
    if (!EdgeCollider2D) EdgeCollider2D = GetComponent<engine::EdgeCollider2D>();
    MainPart* a = Post(0);
    MainPart* b = Post(1);
    if (!a || !b) {
        engine::Log::Warning(
            "LightningStatic on '{}': the owner has not two live parts to string the fence between",
            gameObject().Name);
        // Leaving here also skips the hooks below, so a fence that never stood makes no sound.
        SwitchOff();
        return;
    }
    FollowPosts(*a, *b);
    // Either post falling breaks the fence with a bang, unless the other has fallen already.
    const engine::Ref<MainPart> refA = a, refB = b;
    auto hook = [](MainPart& post, engine::Ref<MainPart> other) {
        // The callback already on the post is kept and run first by the new one; plain assignment
        // would lose it.
        CharacterPart::CallBack before = std::move(post.DeadCallBack);
        post.DeadCallBack = [before = std::move(before), other]() {
            if (before) before();
            const MainPart* o = other.Get();
            if (o && !o->IsDead)
                if (::AudioController* audio = GameController::AudioController.Get())
                    audio->PlayOneShot(BREAK_SOUND);
        };
    };
    hook(*a, refB);
    hook(*b, refA);
}

void LightningStatic::FollowPosts(MainPart& a, MainPart& b) {
    // The trigger runs where the fence is drawn, also when the posts move on the body.
    engine::EdgeCollider2D* edge = EdgeCollider2D.Get();
    if (!edge) return;
    // The collider's points are in its own space, so world positions are converted, with w = 1 to
    // include the translation. For an unrotated, unscaled collider at (2, 3), a post at (5, 3)
    // becomes (3, 0).
    const glm::mat4 toLocal = edge->transform().WorldToLocalMatrix();
    const glm::vec2 pa(toLocal * glm::vec4(a.transform().Position(), 1.0f));
    const glm::vec2 pb(toLocal * glm::vec4(b.transform().Position(), 1.0f));
    if (edge->Points.size() != 2) edge->Points.resize(2);
    edge->Points[0] = pa;
    edge->Points[1] = pb;
}

void LightningStatic::SwitchOff() {
    _off = true;
    if (engine::EdgeCollider2D* edge = EdgeCollider2D.Get()) edge->SetEnabled(false);
    const ::Enemy* owner = Enemy.Get();
    // The owner is told apart by address because deactivating its object would switch off the
    // whole enemy, not just a line.
    for (engine::LineRenderer* line : {LineRenderer.Get(), LineRenderer2.Get()}) {
        if (!line) continue;
        // The lines' own object goes dark; a line drawn by the enemy's body is only switched off.
        if (owner && &line->gameObject() == &owner->gameObject())
            line->SetEnabled(false);
        else
            line->gameObject().SetActive(false);
    }
}

void LightningStatic::Update() {
    if (_off) return;
    MainPart* a = Post(0);
    MainPart* b = Post(1);
    // A fallen post is noticed here, by asking every frame; the death callbacks only add the
    // sound.
    if (!a || !b) {
        SwitchOff();
        return;
    }
    FollowPosts(*a, *b);
    const glm::vec3 pa = a->transform().Position(), pb = b->transform().Position();
    if (engine::LineRenderer* line = LineRenderer.Get())
        BeamLine::Draw(*line, pa, pb, _textureLengthScale, _textureScrollSpeed);
    if (engine::LineRenderer* line = LineRenderer2.Get())
        BeamLine::Draw(*line, pb, pa, _textureLengthScale, _textureScrollSpeed);
}

void LightningStatic::OnTriggerEnter2D(engine::Collider2D& other) {
    if (_off || !other.GetGameObject() || !other.gameObject().CompareTag("Player")) return;
    ::Enemy* owner = Enemy.Get();
    if (!owner) return;
    // The player's registered fighter takes the hit whichever tagged collider touched the fence; a
    // fighter on the touching object is only the fallback.
    Player* player = Player::Instance();
    MainFighter* fighter = player ? player->MainFighter.Get() : nullptr;
    if (!fighter) fighter = other.GetComponent<MainFighter>();
    if (fighter) fighter->OnHit(static_cast<float>(owner->ImpactDamage()), true);
}
