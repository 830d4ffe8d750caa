/*
 * Runs a whole headless application for a fixed number of frames and checks what is left behind.
 * The setup callback given to Run builds a scene with one probe component, whose hooks copy what
 * they see into static fields that the test reads after Run returns.
 */
#include "engine/Application.h"
#include "engine/Content.h"
#include "engine/GameObject.h"
#include "engine/PrefStore.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct QuitProbe : Component {
    SKYVANE_COMPONENT(QuitProbe)
public:
    // Static, so the values can be read once Run is over without reaching for the component.
    static inline int Quits = 0;
    static inline int64_t LastFrame = 0;
    static inline float LastDelta = 0;
    void Update() override {
        LastFrame = Time::frameCount();
        LastDelta = Time::unscaledDeltaTime();
    }
    void OnApplicationQuit() override {
        ++Quits;
        PrefStore::Instance().SetString("quit", "saved on the way out");
    }
};

TEST(Application, HeadlessRunTakesTheQuitPathOnce) {
    fs::path dir = fs::temp_directory_path() / ("skyvane-app-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    AppConfig config;
    config.Headless = true;
    config.Frames = 120;
    config.Seed = 1;
    config.DataDir = dir;
    QuitProbe::Quits = 0;
    Application app(config);
    bool deferred = false;
    int rc = app.Run([&](World& world) {
        // Sampled inside the callback, because the setting must be back to false by the time Run
        // returns.
        deferred = Content::DefersTemplates();
        world.NewScene("T");
        GameObject::Create("probe")->AddComponent<QuitProbe>();
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(deferred) << "off-screen, templates are built on first use";
    EXPECT_FALSE(Content::DefersTemplates()) << "and only for the run";
    EXPECT_EQ(QuitProbe::Quits, 1);
    EXPECT_EQ(QuitProbe::LastFrame, 120);
    EXPECT_FLOAT_EQ(QuitProbe::LastDelta, 1.0f / 60.0f) << "headless frames are exactly 1/60 s";
    PrefStore& store = PrefStore::Instance();
    // Closed and opened again so that the value has to come back from dir.
    store.Close();
    store.Open(dir);
    EXPECT_EQ(store.GetString("quit"), "saved on the way out") << "flushed after the quit hooks";
    store.Close();
    fs::remove_all(dir);
}

} // namespace
