#pragma once
// A small content folder of our own for the scene-flow tests: "Main" and "Play" each hold one
// recording scene controller, so the order of the scene-change calls can be read back.
#include "app/GameController.h"
#include "app/ScreenManager.h"
#include "app/StageController.h"
#include "engine/Content.h"
#include "engine/GameObject.h"
#include "engine/World.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace shelltest {

// What happened, in order: "close:<Label>", "open:<Label>", "callback:<name>".
inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

class RecordingStage : public StageController {
    SKYVANE_COMPONENT(RecordingStage)
public:
    std::string Label;
    void Visit(engine::FieldVisitor& v) override { v.Field("Label", Label); }
    void OnStageOpen() override { Events().push_back("open:" + Label); }
    void OnStageClose() override { Events().push_back("close:" + Label); }
};

// Points content at a temporary folder with the given scenes for the test's life.
class TempContent {
public:
    explicit TempContent(const std::vector<std::pair<std::string, std::string>>& scenes) {
        _old = engine::Content::Root();
        _dir = std::filesystem::temp_directory_path() / ("skyvane_shell_" + std::to_string(::getpid()) + "_" +
                                                         std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(_dir / "Scenes");
        for (auto& [name, text] : scenes)
            std::ofstream(_dir / "Scenes" / (name + ".json")) << text;
        engine::Content::ClearCache();
        engine::Content::SetRoot(_dir);
    }
    ~TempContent() {
        engine::Content::ClearCache();
        engine::Content::SetRoot(_old);
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }

private:
    std::filesystem::path _old;
    std::filesystem::path _dir;
};

inline std::string StageScene(const std::string& label) {
    return R"({"objects": [{"name": "Stage", "components": [{"type": "RecordingStage", "Label": ")" + label +
           R"("}]}]})";
}

// A persistent GameController carrying a ScreenManager (and no dialogs).
struct ShellFixture : ::testing::Test {
    engine::World world;
    ScreenManager* screens = nullptr;

    void SetUp() override {
        Events().clear();
        world.NewScene("Boot");
        auto* root = engine::GameObject::Create("GameController");
        auto* child = engine::GameObject::Create("ScreenManager");
        child->transform().SetParent(&root->transform());
        screens = child->AddComponent<ScreenManager>();
        root->AddComponent<GameController>();
        engine::DontDestroyOnLoad(root);
        Step();
    }
    void TearDown() override { ScreenManager::IsLoadScreen = false; }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(1.0f / 60.0f);
    }
    // Opens `scene` and lets the change finish.
    void Open(ScreenManager::GAME_SCENE scene) {
        screens->OpenStage(scene);
        Step(90);
    }
};

} // namespace shelltest
