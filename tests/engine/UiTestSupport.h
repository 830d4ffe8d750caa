#pragma once
// A small UI world for the toolkit's tests: a 720 x 1280 screen, a canvas, injected fingers.
#include "engine/GameObject.h"
#include "engine/InputSystem.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace uitest {

// A graphic that draws nothing: enough to be hit by the pointer.
class Box : public engine::Graphic {
    SKYVANE_COMPONENT(Box)
public:
    void Draw(const engine::UiDrawContext&) override {}
};

struct UiFixture : ::testing::Test {
    engine::World world;
    engine::Canvas* canvas = nullptr;
    engine::InputInjector* finger = nullptr;

    void SetUp() override {
        engine::Screen::SetSize(720, 1280);
        world.NewScene("UiTest");
        finger = &engine::InputSystem::Ensure(world).Injector();
        auto* g = engine::GameObject::Create("Canvas");
        g->AddComponent<engine::RectTransform>();
        canvas = g->AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        engine::Screen::SetSize(engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(1.0f / 60.0f);
    }
    // An element with a rectangle of `size` centred at `center` (canvas units from the canvas's
    // lower-left corner), under `parent` (the canvas when null).
    engine::GameObject* Element(const char* name, glm::vec2 center, glm::vec2 size,
                                engine::Transform* parent = nullptr, bool box = true) {
        auto* g = engine::GameObject::Create(name);
        g->transform().SetParent(parent ? parent : &canvas->transform(), false);
        auto* rt = g->AddComponent<engine::RectTransform>();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(center);
        if (box) g->AddComponent<Box>();
        return g;
    }
    // A tap: down one frame, up the next.
    void Tap(glm::vec2 screen) {
        finger->Press(screen);
        Step();
        finger->Release();
        Step();
    }
    // Press, move in `steps` frames to `to`, release.
    void Swipe(glm::vec2 from, glm::vec2 to, int steps = 6, bool release = true) {
        finger->Press(from);
        Step();
        for (int i = 1; i <= steps; ++i) {
            finger->Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            Step();
        }
        if (release) {
            finger->Release();
            Step();
        }
    }
};

} // namespace uitest
