// Frame costs of the UI toolkit, headless: layout, pointer routing and drawing off-screen.
#include "engine/GameObject.h"
#include "engine/InputSystem.h"
#include "engine/RenderSystem.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

// Fixed step handed to each World::Step, so an iteration simulates the same span however long it
// takes on the clock.
constexpr float FRAME = 1.0f / 60.0f;

// The UIGallery scene, one frame (update, layout, pointer, drawing into a 720 x 1280 frame).
void BM_UiGalleryFrame(benchmark::State& state) {
    engine::World world;
    auto* render = world.AddSystem(
        std::make_unique<engine::RenderSystem>(engine::RenderDevice::CreateOffscreen(720, 1280)));
    render->DrawEnabled = state.range(0) != 0;
    // A scene that fails to load marks the run as failed and returns before the timed loop, so an
    // empty world is not measured.
    if (!world.LoadScene("UIGallery")) {
        state.SkipWithError("no UIGallery scene");
        return;
    }
    // One untimed step takes the first frame after loading; the counter baseline is read after it,
    // so text rendered there stays out of the average.
    world.Step(FRAME);
    uint64_t renders = engine::Text::RenderCount();
    for (auto _ : state)
        world.Step(FRAME);
    // RenderCount is a running total that does not restart per benchmark, hence the difference;
    // kAvgIterations divides it by the iterations, so 500 renders over 1000 frames report 0.5.
    state.counters["text_renders_per_frame"] = benchmark::Counter(
        static_cast<double>(engine::Text::RenderCount() - renders), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UiGalleryFrame)->Arg(1)->Arg(0)->ArgName("draw")->Unit(benchmark::kMicrosecond);

// A screen of 300 elements: 100 panels, 100 labels, 100 buttons with a graphic each, in
// nested groups of ten; a finger held on one button. change_one_text: one label gets a new
// string every frame; draw 0: layout and pointer routing only.
void BM_UiScreen300(benchmark::State& state) {
    engine::Screen::SetSize(720, 1280);
    engine::World world;
    auto* render = world.AddSystem(
        std::make_unique<engine::RenderSystem>(engine::RenderDevice::CreateOffscreen(720, 1280)));
    render->DrawEnabled = state.range(1) != 0;
    world.NewScene("Bench");
    auto& finger = engine::InputSystem::Ensure(world).Injector();
    auto* root = engine::GameObject::Create("Canvas");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    std::vector<engine::Text*> labels;
    // Both anchors sit on the same point of the parent, so positions count from there and the size
    // delta is the element's whole size, whatever the parent's.
    auto make = [](const char* name, engine::Transform* parent, glm::vec2 pos, glm::vec2 size) {
        auto* g = engine::GameObject::Create(name);
        g->transform().SetParent(parent, false);
        auto* rt = g->AddComponent<engine::RectTransform>();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return g;
    };
    for (int row = 0; row < 10; ++row) {
        // Row centres run from y 60 to 1140 in steps of 120; at 110 high, neighbouring rows leave
        // a gap of 10.
        auto* group = make("Row", &root->transform(), {360, 60 + 120.0f * row}, {720, 110});
        for (int i = 0; i < 10; ++i) {
            // Column centres run from 36 to 36 + 72 * 9 = 684, so ten panels 68 wide fit the 720
            // row with 4 between them.
            glm::vec2 at(36 + 72.0f * i, 55);
            auto* panel = make("Panel", &group->transform(), at, {68, 100});
            panel->AddComponent<engine::Image>()->Color = {0.2f, 0.3f, 0.6f, 1};
            auto* button = make("Button", &panel->transform(), {34, 70}, {60, 40});
            button->AddComponent<engine::Image>()->Color = {1, 0.6f, 0.2f, 1};
            button->AddComponent<engine::Button>();
            auto* label = make("Label", &panel->transform(), {34, 25}, {64, 30});
            auto* text = label->AddComponent<engine::Text>();
            text->FontSize = 18;
            text->Alignment = engine::TextAnchor::MiddleCenter;
            text->SetText(std::to_string(row * 10 + i));
            labels.push_back(text);
        }
    }
    finger.Press({360, 640});
    world.Step(FRAME);
    world.Step(FRAME);
    const bool change = state.range(0) != 0;
    uint64_t renders = engine::Text::RenderCount();
    int n = 0;
    for (auto _ : state) {
        // The strings start at 1000 and n only grows, so each differs from the label's old text:
        // label 50 goes from "50" to "1050" at n = 50, then to "1150" at n = 150.
        if (change) labels[static_cast<size_t>(n % 100)]->SetText(std::to_string(1000 + n));
        ++n;
        world.Step(FRAME);
    }
    state.counters["elements"] = 300;
    state.counters["text_renders_per_frame"] = benchmark::Counter(
        static_cast<double>(engine::Text::RenderCount() - renders), benchmark::Counter::kAvgIterations);
}
// Here draw is the second argument, not the first as in the gallery benchmark; {1, 1} is the only
// run that rewrites labels.
BENCHMARK(BM_UiScreen300)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->ArgNames({"change_one_text", "draw"})
    ->Unit(benchmark::kMicrosecond);

} // namespace
