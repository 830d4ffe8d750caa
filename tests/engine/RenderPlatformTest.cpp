// The SDL platform as the application runs it: off-screen drawing, the screenshot, the
// fallback when no display exists, and window events.
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/RenderSystem.h"
#include "engine/SdlPlatform.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct FrameCounter : Component {
    SKYVANE_COMPONENT(FrameCounter)
public:
    // The members are static because the tests read them after the run, without a pointer to the
    // component. SetUp resets the count and the pauses, as they would otherwise carry over between
    // tests.
    static inline int Updates = 0;
    static inline float LastDelta = 0;
    static inline std::vector<bool> Pauses;
    void Update() override {
        ++Updates;
        LastDelta = Time::unscaledDeltaTime();
    }
    void OnApplicationPause(bool paused) override { Pauses.push_back(paused); }
};

class PlatformRun : public ::testing::Test {
protected:
    fs::path dir;
    std::string log;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("skyvane-platform-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // No display in the tests, whatever the machine has.
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Has to come before a test calls Run, which gets its platform from the installed factory.
        InstallSdlPlatform();
        FrameCounter::Updates = 0;
        FrameCounter::Pauses.clear();
        Log::SetCapture(&log);
    }
    void TearDown() override {
        Log::SetCapture(nullptr);
        Application::SetPlatformFactory(nullptr);
        // One store serves the whole process, so it is closed before the directory goes and does
        // not carry over into the next test.
        PrefStore::Instance().Close();
        fs::remove_all(dir);
    }
    // An empty frames value sets no limit. The fixed seed makes runs repeatable, and the data
    // directory lies inside the one that TearDown removes.
    AppConfig Config(bool headless, std::optional<int64_t> frames) {
        AppConfig c;
        c.Headless = headless;
        c.Frames = frames;
        c.Seed = 7;
        c.DataDir = dir / "data";
        return c;
    }
};

TEST_F(PlatformRun, HeadlessScreenshotIsTheLastFrameAsPng) {
    AppConfig config = Config(true, 3);
    config.Screenshot = (dir / "shot.png").string();
    Application app(config);
    // A failed ASSERT inside the lambda leaves only the lambda: the test is marked as failed, but
    // the run goes on.
    int rc = app.Run([](World& world) { ASSERT_TRUE(world.LoadScene("RenderTest")); });
    ASSERT_EQ(rc, 0) << log;
    SDL_Surface* png = IMG_Load(config.Screenshot.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 720);
    EXPECT_EQ(png->h, 1280);
    // In RGBA32 the bytes lie in memory as red, green, blue, alpha on every machine, so they can
    // be read by index whatever format the PNG was loaded in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    auto pixel = [&](int x, int y) {
        // Rows are pitch bytes apart, which may be more than the width times 4.
        const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    auto red = pixel(185, 225); // the red square over the blue one
    EXPECT_GT(red[0], 180);
    EXPECT_LT(red[1], 90);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
}

struct QuitAtFrame : Component {
    SKYVANE_COMPONENT(QuitAtFrame)
public:
    void Update() override {
        // Ends the run long before its limit of 500 frames, so a picture taken only on reaching
        // that limit would never be written.
        if (Time::frameCount() == 2) GetWorld().Quit();
    }
};

TEST_F(PlatformRun, ARunThatQuitsEarlyStillSavesItsPicture) {
    AppConfig config = Config(true, 500);
    config.Screenshot = (dir / "early.png").string();
    Application app(config);
    int rc = app.Run([](World& world) {
        ASSERT_TRUE(world.LoadScene("RenderTest"));
        GameObject::Create("quitter")->AddComponent<QuitAtFrame>();
    });
    ASSERT_EQ(rc, 0) << log;
    SDL_Surface* png = IMG_Load(config.Screenshot.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    // The same point as in the test above, x 185 and y 225, where the red square lies on top.
    const auto* p = static_cast<const uint8_t*>(rgba->pixels) + 225 * rgba->pitch + 185 * 4;
    EXPECT_GT(p[0], 180) << "the scene, not an empty frame";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
}

TEST_F(PlatformRun, WithoutADisplayAWindowedRunDrawsOffScreenAndEnds) {
    AppConfig config = Config(false, std::nullopt); // asks for a window, no frame limit
    Application app(config);
    int rc = app.Run([](World& world) {
        world.NewScene("T");
        GameObject::Create("counter")->AddComponent<FrameCounter>();
        // The device must already exist when this callback runs, so scene code can rely on it
        // during setup.
        EXPECT_NE(world.GetSystem<RenderSystem>(), nullptr);
        EXPECT_TRUE(world.GetSystem<RenderSystem>()->Device()->IsOffscreen());
    });
    EXPECT_EQ(rc, 0);
    EXPECT_NE(log.find("off-screen"), std::string::npos) << log;
    // No limit was given and no window can be closed, so the run has to set a limit itself or it
    // would never end.
    EXPECT_EQ(FrameCounter::Updates, Application::DEFAULT_HEADLESS_FRAMES) << "ends like a headless run";
    EXPECT_FLOAT_EQ(FrameCounter::LastDelta, 1.0f / 60) << "fixed frames, no waiting";
}

TEST_F(PlatformRun, FocusPausesAndClosingQuits) {
    World world;
    world.NewScene("T");
    GameObject::Create("counter")->AddComponent<FrameCounter>();
    world.Step(1.0f / 60);
    // Used without an Application, so the test can hand it events one at a time and look at the
    // world after each.
    SdlPlatform platform;
    ASSERT_TRUE(platform.Start(world, Config(true, 1)));
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // True means that the run goes on; the quit event below is the one that returns false.
    EXPECT_TRUE(platform.HandleEvent(world, e));
    EXPECT_TRUE(world.IsPaused());
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    EXPECT_TRUE(platform.HandleEvent(world, e));
    EXPECT_FALSE(world.IsPaused());
    // Each change of focus reaches the component exactly once, and in order.
    EXPECT_EQ(FrameCounter::Pauses, (std::vector<bool>{true, false}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(platform.HandleEvent(world, quit));
    // The world outlives the platform here, so Stop has to take the device out of the render
    // system and leave no pointer to it.
    platform.Stop(world);
    EXPECT_EQ(world.GetSystem<RenderSystem>()->Device(), nullptr) << "the renderer goes with the platform";
    world.Step(1.0f / 60); // and the world still steps
}

} // namespace
