#include "PlayerMovingFixture.h"

#include "engine/Log.h"
#include "engine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using fieldtest::DT;
using fieldtest::Screen;

struct Moving : fieldtest::PlayFieldFixture {
    void Press(float x, float y, int64_t id = 0) {
        finger->Press(Screen(x, y), id);
        Step();
    }
    void MoveTo(float x, float y, int64_t id = 0) {
        finger->Move(Screen(x, y), id);
        Step();
    }
    void Release(int64_t id = 0) {
        finger->Release(id);
        Step();
    }
    // A button in the lower-left corner of the screen (200 x 200 pixels).
    engine::GameObject* UiButton() {
        auto* canvasObject = engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvasObject->AddComponent<engine::Canvas>();
        auto* button = engine::GameObject::Create("Button");
        button->transform().SetParent(&canvasObject->transform(), false);
        auto* rt = button->AddComponent<engine::RectTransform>();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetSizeDelta({200, 200});
        rt->SetAnchoredPosition({100, 100});
        button->AddComponent<engine::Image>();
        button->AddComponent<engine::Button>();
        return button;
    }
};

TEST_F(Moving, BordersAreTheFittedViewInsetByTheirOffsets) {
    EXPECT_FLOAT_EQ(moving->Borders.MinX, -3.1f);
    EXPECT_FLOAT_EQ(moving->Borders.MaxX, 3.1f);
    EXPECT_FLOAT_EQ(moving->Borders.MinY, -5.9f);
    EXPECT_FLOAT_EQ(moving->Borders.MaxY, 5.9f);
    auto rect = moving->Borders.Rect();
    EXPECT_FLOAT_EQ(rect.width, 6.2f);
    EXPECT_FLOAT_EQ(rect.height, 11.8f);

    // On a tall phone the camera keeps the 9:16 field, so the rectangles are the same; the
    // visible one differs from the movement one only by its offsets.
    engine::Screen::SetSize(1080, 2400);
    cameraController->ScreenSizeX = 0; // as at a fresh start
    moving->RealBorders.MinXOffset = moving->RealBorders.MaxXOffset = 0;
    moving->RealBorders.MinYOffset = 0.25f;
    moving->RealBorders.MaxYOffset = -1;
    moving->ResizeBorders();
    EXPECT_NEAR(moving->Borders.MinX, -3.1f, 1e-4f);
    EXPECT_NEAR(moving->Borders.MaxY, 5.9f, 1e-4f);
    EXPECT_NEAR(moving->RealBorders.MinX, -3.6f, 1e-4f);
    EXPECT_NEAR(moving->RealBorders.MaxX, 3.6f, 1e-4f);
    EXPECT_NEAR(moving->RealBorders.MinY, -6.15f, 1e-4f);
    EXPECT_NEAR(moving->RealBorders.MaxY, 7.4f, 1e-4f);
}

TEST_F(Moving, DirectModeSitsOneUnitAboveTheFingerWithinTheBorders) {
    Game().ModeControl = 0;
    struct Case {
        float X, Y;       // the finger, in world units
        glm::vec2 Wanted; // where the fighter settles
    };
    const Case cases[] = {
        {1.0f, -2.0f, {1.0f, -1.0f}},
        {3.5f, 6.0f, {3.1f, 5.9f}},     // clamped at the top right
        {-5.0f, -6.4f, {-3.1f, -5.4f}}, // x clamped, y one above the finger
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << "," << c.Y);
        fighter->transform().SetPosition({0, 0, 0});
        Press(c.X, c.Y);
        // Half the remaining way in the first frame.
        EXPECT_NEAR(FighterAt().x, c.Wanted.x / 2, 1e-4f);
        EXPECT_NEAR(FighterAt().y, c.Wanted.y / 2, 1e-4f);
        Step(30);
        EXPECT_NEAR(FighterAt().x, c.Wanted.x, 1e-4f);
        EXPECT_NEAR(FighterAt().y, c.Wanted.y, 1e-4f);
        EXPECT_NEAR(moving->Destination().x, c.Wanted.x, 1e-5f);
        Release();
    }
}

TEST_F(Moving, RelativeModeKeepsTheOffsetOfTheTouchDown) {
    Game().ModeControl = 1;
    fighter->transform().SetPosition({0.5f, -1, 0});
    Press(1, -4); // well below the fighter
    EXPECT_NEAR(moving->Offset().x, -0.5f, 1e-4f);
    EXPECT_NEAR(moving->Offset().y, 3.0f, 1e-4f);
    EXPECT_NEAR(FighterAt().x, 0.5f, 1e-4f); // it does not jump to the finger
    EXPECT_NEAR(FighterAt().y, -1.0f, 1e-4f);
    MoveTo(2, -3);
    Step(30);
    EXPECT_NEAR(FighterAt().x, 1.5f, 1e-4f);
    EXPECT_NEAR(FighterAt().y, 0.0f, 1e-4f);
    // A new touch somewhere else takes a new offset.
    Release();
    Press(-2, 0);
    Step(30);
    EXPECT_NEAR(FighterAt().x, 1.5f, 1e-4f);
    EXPECT_NEAR(FighterAt().y, 0.0f, 1e-4f);
}

TEST_F(Moving, LiftingTheFingerSlowsTheGameAndTouchingRestoresIt) {
    Press(0, -2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(moving->IsMove);
    Release();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
    EXPECT_FALSE(moving->IsMove);
    // While lifted the fighter stays where it is.
    glm::vec3 at = FighterAt();
    Step(10);
    EXPECT_EQ(FighterAt(), at);
    Press(1, -2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(moving->IsMove);
}

TEST_F(Moving, OnlyAPlayingMatchSlowsDownOrHasItsSpeedSetByTouches) {
    struct Case {
        PlayController::Game_Status Status;
        float AfterRelease;
    };
    const Case cases[] = {
        {PlayController::Game_Status::WAIT, 1.0f},     // an end sequence runs at full speed
        {PlayController::Game_Status::GAMEOVER, 1.0f}, // the movement holds it at 1
        {PlayController::Game_Status::PAUSE, 0.0f},    // the movement holds it at 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Status));
        match->GameStatus = PlayController::Game_Status::PLAYING;
        engine::Time::SetTimeScale(1.0f);
        Press(0, 0);
        match->GameStatus = c.Status;
        Release();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.AfterRelease);
    }
    // A touch-down outside PLAYING leaves a paused game paused.
    match->GameStatus = PlayController::Game_Status::PAUSE;
    Press(1, 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(Moving, TwoFingersDoNotMoveTheShip) {
    Game().ModeControl = 0;
    Press(0, -3);
    Step(30);
    glm::vec3 at = FighterAt();
    Press(2, 2, 1); // a second finger
    MoveTo(-2, -1, 0);
    MoveTo(-2.5f, 0, 0);
    Step(5);
    EXPECT_EQ(FighterAt(), at);
    EXPECT_TRUE(PlayerMoving::IsPointerOverGameObject()); // two fingers count as "not the field"
    Release(1);
    Step();
    Step(30);
    EXPECT_NEAR(FighterAt().x, -2.5f, 1e-3f); // one finger again: it follows
}

TEST_F(Moving, ATouchOnTheUiNeitherMovesTheShipNorEndsSlowMotion) {
    Game().ModeControl = 0;
    UiButton();
    Step();
    Press(0, 0);
    Release(); // slow motion, finger up
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
    glm::vec3 at = FighterAt();

    finger->Press({100, 100}); // on the button
    Step();
    EXPECT_TRUE(PlayerMoving::IsPointerOverGameObject());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
    EXPECT_FALSE(moving->IsMove);
    finger->Move({150, 120});
    Step(5);
    EXPECT_EQ(FighterAt(), at);
    Release();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);

    // The same touch beside the button steers.
    Press(1, 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    Step(30);
    EXPECT_NEAR(FighterAt().y, 2.0f, 1e-3f);
}

TEST_F(Moving, TheBoundaryCoversTheViewWithMargin) {
    auto* box = boundary->boundareCollider.Get();
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->Size.x, 1.5f * 7.2f, 1e-4f);
    EXPECT_NEAR(box->Size.y, 1.5f * 12.8f, 1e-4f);
}

TEST_F(Moving, TheBodyLeansTowardsItsWayAndLevelsOutAfterAPause) {
    auto* skeleton = fighter->gameObject().AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonData(engine::AssetRef<engine::SkeletonData>("Skeletons/Ships/ShipIngame0").Get());
    moving->Skeleton = skeleton;
    auto playing = [&] {
        const engine::TrackEntry* e = skeleton->GetCurrent(0);
        return e && e->Animation ? e->Animation->Name : std::string();
    };
    Game().ModeControl = 0;
    fighter->transform().SetPosition({0, -1, 0});
    Press(2, -2);
    EXPECT_EQ(playing(), "right");
    Step(40);
    EXPECT_EQ(playing(), "fly"); // settled for 0.35 s
    MoveTo(-2, -2);
    EXPECT_EQ(playing(), "left");

    // An animation the skeleton does not have clears its tracks instead.
    std::string log;
    engine::Log::SetCapture(&log);
    moving->SetAnim("roll");
    engine::Log::SetCapture(nullptr);
    EXPECT_EQ(skeleton->GetCurrent(0), nullptr);
    EXPECT_NE(log.find("roll"), std::string::npos);
}

} // namespace

#include "combat/RotateFollowTarget.h"

namespace {

TEST(RotateFollowTargetHeading, TheDownAxisPointsAtTheTarget) {
    const glm::vec2 targets[] = {{0, -3}, {2, 0}, {-2, 0}, {0, 1}, {1, -1}, {-0.5f, 4}};
    for (glm::vec2 to : targets) {
        SCOPED_TRACE(testing::Message() << to.x << "," << to.y);
        float a = glm::radians(RotateFollowTarget::HeadingTowards(0, 0, to.x, to.y));
        glm::vec2 down(std::sin(a), -std::cos(a)); // the down axis turned by a, counter-clockwise
        glm::vec2 want = glm::normalize(to);
        EXPECT_NEAR(down.x, want.x, 1e-5f);
        EXPECT_NEAR(down.y, want.y, 1e-5f);
    }
    EXPECT_NEAR(RotateFollowTarget::HeadingTowards(0, 0, 0, -3), 0.0f, 1e-5f); // at rest it looks down
}

TEST_F(Moving, AHeadingFollowerFindsTheFighterAndTurnsTowardsIt) {
    fighter->transform().SetPosition({3, 0, 0});
    auto* turret = engine::GameObject::Create("Turret");
    turret->transform().SetPosition({0, 0, 0});
    auto* follow = turret->AddComponent<RotateFollowTarget>();
    Step();
    ASSERT_EQ(follow->Target(), &fighter->transform());
    float previous = 0;
    for (int i = 0; i < 30; ++i) {
        Step();
        float z = turret->transform().EulerAngles().z;
        EXPECT_GE(z, previous - 1e-3f); // easing round, never back
        previous = z;
    }
    EXPECT_GT(previous, 30.0f);
    EXPECT_LT(previous, 90.0f);
    Step(300);
    EXPECT_NEAR(turret->transform().EulerAngles().z, 90.0f, 0.5f);

    // Without a fighter it waits, looking again once a second.
    auto* lonely = engine::GameObject::Create("Lonely")->AddComponent<RotateFollowTarget>();
    player->MainFighter.Reset();
    Step();
    EXPECT_EQ(lonely->Target(), nullptr);
    player->MainFighter = fighter;
    Step(30);
    EXPECT_EQ(lonely->Target(), nullptr);
    Step(35);
    EXPECT_EQ(lonely->Target(), &fighter->transform());
}

} // namespace
