// The HUD's boss bar over a shipped boss: it finds the boss, names it, follows its hit points
// and its parts, takes over the boss's small bar, flashes the field when the boss has gone, and
// sits clear of the HUD's gauges.
#include "match/BossBar.h"
#include "bosses/Boss.h"
#include "combat/HPBar.h"
#include "combat/MainPart.h"
#include "engine/Content.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/UIPlay.h"
#include "tests/combat/EnemyFieldFixture.h"

#include <gtest/gtest.h>

using namespace enemytest;

namespace {

struct BossBarTest : EnemyField {
    UIPlay* hud = nullptr;
    BossBar* bar = nullptr;

    void SetUp() override {
        EnemyField::SetUp();
        fighter->IsImmortal = true;
        const engine::GameObject* prefab = engine::Content::LoadPrefab("Prefabs/UI/Play/UIPlay");
        ASSERT_TRUE(prefab);
        hud = engine::Instantiate(prefab)->GetComponent<UIPlay>();
        ASSERT_TRUE(hud && hud->BossBar);
        bar = hud->BossBar.Get();
        Step();
    }
    Boss* Spawn(const char* name) {
        const engine::GameObject* prefab = engine::Content::LoadPrefab(std::string("Prefabs/Bosses/") + name);
        EXPECT_TRUE(prefab) << name;
        if (!prefab) return nullptr;
        Boss* boss =
            engine::Instantiate(prefab, glm::vec3(0, 3, 0), glm::quat(1, 0, 0, 0))->GetComponent<Boss>();
        for (auto& part : boss->MainParts)
            if (MainPart* p = part.Get()) p->PartInfo.DeadDropRate = 0;
        boss->CharacterInfo.DamagedDropRate = boss->CharacterInfo.DeadDropRate = 0;
        match->ListEnemy.emplace_back(boss);
        return boss;
    }
    float Shown() const { return bar->Group ? bar->Group->Alpha.Get() : -1.0f; }
};

TEST_F(BossBarTest, FollowsTheBossItsPartsAndItsEnd) {
    Step(30);
    EXPECT_EQ(bar->Shown(), nullptr);
    EXPECT_EQ(Shown(), 0.0f) << "no boss, no bar";

    Boss* boss = Spawn("Boss1");
    ASSERT_TRUE(boss);
    engine::Ref<::HPBar> small = boss->HpBar;
    Step(40);
    ASSERT_EQ(bar->Shown(), boss);
    EXPECT_EQ(Shown(), 1.0f);
    EXPECT_EQ(bar->TextName->GetText(), boss->CharacterInfo.Name);
    EXPECT_FALSE(boss->CharacterInfo.Name.empty());
    EXPECT_NEAR(bar->Fill(), 1.0f, 1e-3f);
    EXPECT_FALSE(boss->HpBar) << "the bar up top took over";

    // One mark per part, in the parts' own state.
    const int parts = static_cast<int>(boss->MainParts.size());
    ASSERT_GT(parts, 2);
    for (int k = 0; k < BossBar::MAX_PARTS; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(bar->ImageParts[k]->gameObject().ActiveSelf(), k < parts);
        if (k >= parts) continue;
        MainPart* p = boss->MainParts[k].Get();
        EXPECT_EQ(bar->StateOfPart(k), p->gameObject().ActiveInHierarchy() ? BossBar::PartState::ALIVE
                                                                           : BossBar::PartState::WAITING);
    }

    // A part falls: its mark goes dark, the fill drops and the pale trail follows it down.
    int victim = -1;
    for (int k = 1; k < parts && victim < 0; ++k)
        if (MainPart* p = boss->MainParts[k].Get(); p && p->gameObject().ActiveInHierarchy()) victim = k;
    ASSERT_GT(victim, 0);
    MainPart* p = boss->MainParts[victim].Get();
    p->OnHit(p->CurrentHearth + 1, false);
    Step();
    EXPECT_EQ(bar->StateOfPart(victim), BossBar::PartState::DEAD);
    const float fill = bar->Fill();
    EXPECT_LT(fill, 1.0f);
    EXPECT_GT(bar->ImageTrail->FillAmount, fill) << "the trail lags";
    Step(120);
    EXPECT_NEAR(bar->ImageTrail->FillAmount, bar->Fill(), 1e-4f);
    EXPECT_FALSE(small && small->gameObject().ActiveSelf()) << "the small bar stays hidden";

    // Its death: when the boss has gone the whole field flashes white, then clears; the bar goes.
    boss->OnHit(boss->CurrentHearth + 1, false);
    float brightest = 0;
    for (int i = 0; i < 60 * 8 && bar->Shown(); ++i) {
        Step();
        brightest = std::max(brightest, bar->FlashAlpha());
    }
    EXPECT_EQ(bar->Shown(), nullptr) << "the death sequence ran out";
    Step();
    EXPECT_GT(bar->FlashAlpha(), 0.8f);
    EXPECT_GT(bar->ImageFlash->Color.b, 0.8f) << "white";
    Step(90);
    EXPECT_EQ(bar->FlashAlpha(), 0.0f);
    EXPECT_EQ(Shown(), 0.0f);
}

// The warning banner pulses the field red for its time, then leaves it clear.
TEST_F(BossBarTest, TheWarningPulsesTheFieldRed) {
    hud->ShowBossIncoming();
    float reddest = 0;
    for (int i = 0; i < 60 * 3; ++i) {
        Step();
        const glm::vec4 c = bar->ImageFlash->Color;
        if (c.a > reddest && c.r > 0.9f && c.g < 0.3f) reddest = c.a;
    }
    EXPECT_GT(reddest, 0.2f);
    Step(30);
    EXPECT_EQ(bar->FlashAlpha(), 0.0f);
}

// The bar spans the field under the gauges and the pause button, not over them.
TEST_F(BossBarTest, SitsUnderTheGaugesAcrossTheField) {
    // World corners: lower-left, upper-left, upper-right, lower-right.
    auto corners = [](engine::GameObject& g, glm::vec3 out[4]) {
        engine::RectTransform::Of(g)->GetWorldCorners(out);
    };
    glm::vec3 own[4];
    corners(bar->gameObject(), own);
    glm::vec3 field[4];
    corners(*hud->PlayCanvas->GetGameObject(), field);
    EXPECT_GT(own[2].x - own[1].x, 0.9f * (field[2].x - field[1].x)) << "nearly the field's width";
    for (const char* path :
         {"PlayCanvas/Avatar", "PlayCanvas/UIHPBar/LabelPower", "PlayCanvas/UIHPBar/LabelSuper",
          "PlayCanvas/UIHPBar/AuraFrame", "PlayCanvas/ButtonPause"}) {
        engine::Transform* t = hud->transform().Find(path);
        ASSERT_TRUE(t) << path;
        glm::vec3 c[4];
        corners(*t->GetGameObject(), c);
        EXPECT_LE(own[1].y, c[0].y + 1e-4f) << path << " reaches down into the bar";
    }
}

} // namespace
