/*
 * Fills the scene with copies of the listed boss templates and keeps them on show. Start readies
 * the match and the fighter, then shows page 0; ShowPage clears the previous copies, places the
 * next ones and starts RevealAll, which brings out their parts a frame later. Update turns the
 * pages and refills the health of the parts. These steps share _placed, which holds the bosses now
 * on show.
 */
#include "bosses/BossGallery.h"

#include "bosses/Boss.h"
#include "combat/MainFighter.h"
#include "combat/MainPart.h"
#include "combat/MatchContext.h"
#include "combat/Player.h"
#include "engine/ComponentRegistry.h"
#include "engine/FindObjects.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <algorithm>

SKYVANE_REGISTER_COMPONENT(BossGallery);

void BossGallery::Visit(engine::FieldVisitor& v) {
    v.Field("Bosses", Bosses);
    v.Field("Places", Places);
    v.Field("Scale", Scale);
    v.Field("Scales", Scales);
    v.Field("Level", Level);
    v.Field("Pages", Pages);
    v.Field("PageSeconds", PageSeconds);
}

void BossGallery::Start() {
    MatchContext* match = MatchContext::Current();
    if (match) match->GameStatus = MatchContext::Game_Status::PLAYING;
    if (Player* player = engine::FindObjectOfType<Player>(true)) {
        player->ChangeShip(0);
        player->ChangeTinyShip(0);
        player->ChangePowercore(0);
        if (MainFighter* fighter = player->MainFighter.Get()) fighter->IsImmortal = true;
    }

    ShowPage(0);
}

void BossGallery::ShowPage(int page) {
    MatchContext* match = MatchContext::Current();
    for (auto& ref : _placed)
        if (Boss* boss = ref.Get()) {
            // Place put the boss on the match's enemy list, so its entry is taken out before the
            // object is destroyed.
            if (match) std::erase_if(match->ListEnemy, [boss](const auto& e) { return e.Get() == boss; });
            engine::Destroy(boss->GetGameObject());
        }
    _placed.clear();
    _page = page;
    _pageTime = 0;
    size_t first = 0, count = Bosses.size();
    if (!Pages.empty()) {
        // Skips the bosses of earlier pages: with Pages {2, 3, 1}, page 2 starts at index 5 and
        // shows one boss. Negative entries count as 0.
        for (int p = 0; p < page; ++p)
            first += static_cast<size_t>(std::max(Pages[p], 0));
        count = static_cast<size_t>(std::max(Pages[page], 0));
    }
    for (size_t i = first; i < first + count && i < Bosses.size(); ++i)
        Place(i);
    // A reveal still waiting from an earlier page would otherwise run over the new _placed as
    // well.
    StopAllCoroutines();
    StartCoroutine(RevealAll());
}

void BossGallery::Place(size_t i) {
    const engine::GameObject* prefab = Bosses[i].Get();
    if (!prefab) return;
    // Without a place of its own, boss 0 lands at y 4, boss 1 at 0 and boss 2 at -4.
    glm::vec2 at = i < Places.size() ? Places[i] : glm::vec2(0.0f, 4.0f - 4.0f * static_cast<float>(i));
    engine::GameObject* copy = engine::Instantiate(prefab, glm::vec3(at, 0.0f), glm::quat(1, 0, 0, 0));
    Boss* boss = copy ? copy->GetComponent<Boss>() : nullptr;
    if (!boss) {
        engine::Log::Error("boss gallery: template {} holds no boss", i);
        return;
    }
    const float scale = i < Scales.size() ? Scales[i] : Scale;
    copy->transform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
    boss->CharacterLevel = Level;
    boss->IsImmortal = true; // the moment lasts
    _placed.emplace_back(boss);
    if (MatchContext* match = MatchContext::Current()) match->ListEnemy.emplace_back(boss);
}

engine::Routine BossGallery::RevealAll() {
    co_await engine::NextFrame{}; // after each boss's own start-up (which hides parts)
    for (auto& ref : _placed) {
        Boss* boss = ref.Get();
        if (!boss) continue;
        // Ends the boss's own timed opening, which could otherwise still change its parts or
        // IsShoot after this step.
        boss->StopAllCoroutines();
        for (int i = 0; i < static_cast<int>(boss->MainParts.size()); ++i) {
            boss->AppearMainPart(i);
            boss->SetPartHittable(i, true);
        }
        boss->IsShoot = true;
    }
}

void BossGallery::Update() {
    if (Pages.size() > 1) {
        _pageTime += engine::Time::deltaTime();
        // Wraps to 0 after the last page, which keeps the index inside Pages as ShowPage needs.
        if (_pageTime >= PageSeconds) ShowPage((_page + 1) % static_cast<int>(Pages.size()));
    }
    for (auto& ref : _placed)
        if (Boss* boss = ref.Get())
            for (auto& part : boss->MainParts)
                if (MainPart* p = part.Get()) p->CurrentHearth = p->MaxHearth;
}
