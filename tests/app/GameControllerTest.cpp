/*
 * Checks how GameController fits the layout to a phone's screen, which addresses it agrees to
 * open, and how it holds on to its services. The screen and link tests call static functions or
 * read one field, while the lifetime test builds a small object tree in a world and steps it
 * through scene changes. Screen size and log capture are global to the program, so the tests that
 * change them put them back before they end.
 */
#include "app/GameController.h"
#include "app/ScreenManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/World.h"

#include <gtest/gtest.h>

namespace {

// The layout keeps the screen's proportions and fixes one side to the 720 x 1280 design. 1080 x
// 2340 is fitted by width: 2340 * 720 / 1080 = 1560 high. 1440 x 2400 is squatter than 9:16, so it
// is fitted by height: 1440 * 1280 / 2400 = 768 wide. Exactly 9:16 counts as not wide.
TEST(GameControllerScreen, WidePhonesAreFittedByHeightOthersByWidth) {
    struct Case {
        glm::vec2 Screen;
        bool Wide;
        glm::vec2 Layout;
    };
    for (Case c : {Case{{1080, 1920}, false, {720, 1280}}, Case{{1080, 2340}, false, {720, 1560}},
                   Case{{1440, 2400}, true, {768, 1280}}, Case{{720, 1280}, false, {720, 1280}}}) {
        SCOPED_TRACE(testing::Message() << c.Screen.x << "x" << c.Screen.y);
        EXPECT_EQ(GameController::WidePhone(c.Screen), c.Wide);
        glm::vec2 layout = GameController::TrulySizeScreen(c.Screen);
        EXPECT_NEAR(layout.x, c.Layout.x, 0.01f);
        EXPECT_NEAR(layout.y, c.Layout.y, 0.01f);
    }
}

TEST(GameControllerScreen, CanvasScaleIsTheDesignHeightOverTheScreenHeight) {
    engine::World world;
    world.NewScene("Load");
    // The size is set before the controller is added and put back before CanvasScale is read, so
    // the expected 1280 / 2340 can only come from a value worked out while the component was being
    // added.
    engine::Screen::SetSize(1080, 2340);
    auto* controller = engine::GameObject::Create("GameController")->AddComponent<GameController>();
    engine::Screen::SetSize(engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT);
    EXPECT_FLOAT_EQ(controller->CanvasScale, 1280.0f / 2340.0f);
}

TEST(GameControllerLinks, OnlyWebAddressesAreOpened) {
    std::string log;
    // The log holds on to the address of this local string, so the capture is taken off again
    // before the string goes out of scope.
    engine::Log::SetCapture(&log);
    for (const char* url :
         {"", "file:///etc/passwd", "xterm -e rm", "javascript:alert(1)", "market://details"})
        EXPECT_FALSE(GameController::OpenURL(url)) << url;
    engine::Log::SetCapture(nullptr);
    EXPECT_NE(log.find("not a web address"), std::string::npos);
}

TEST(GameControllerLifetime, ServicesAreCollectedAndASecondControllerGoes) {
    engine::World world;
    world.NewScene("Load");
    // Builds the controller's tree with the ScreenManager already in place beneath the root, so
    // that it is there to be found when the controller is added.
    auto make = [] {
        auto* root = engine::GameObject::Create("GameController");
        auto* child = engine::GameObject::Create("ScreenManager");
        child->transform().SetParent(&root->transform());
        auto* screens = child->AddComponent<ScreenManager>();
        root->AddComponent<GameController>();
        return std::pair{root, screens};
    };
    auto [first, firstScreens] = make();
    world.Step(1.0f / 60);
    EXPECT_EQ(GameController::ScreenManager.Get(), firstScreens);
    EXPECT_EQ(GameController::Instance(), first->GetComponent<GameController>());
    // Living in the persistent scene is what lets the controller survive the NewScene("Main")
    // further down.
    EXPECT_EQ(first->GetScene(), &world.PersistentScene()) << "kept across scene changes";

    // "Load" opened a second time brings another controller: the first one stays in charge.
    make();
    // The step gives the second controller its start-up. Neither the static service reference nor
    // Instance() may move over to the newcomer.
    world.Step(1.0f / 60);
    EXPECT_EQ(GameController::ScreenManager.Get(), firstScreens);
    EXPECT_EQ(GameController::Instance(), first->GetComponent<GameController>());
    world.NewScene("Main");
    world.Step(1.0f / 60);
    // A reference to an object that went with the old scene would test false here.
    EXPECT_TRUE(GameController::ScreenManager);
    EXPECT_EQ(GameController::Instance(), first->GetComponent<GameController>());
}

} // namespace
