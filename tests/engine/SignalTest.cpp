// Signals: every live listener hears an emit, in order; a listener bound to an object goes when
// the object does, one held by a connection when the connection does, and a listener may drop
// itself or others while the signal is being emitted.
#include "engine/Signal.h"
#include "engine/GameObject.h"
#include "engine/World.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct SignalTest : ::testing::Test {
    World world;
    std::vector<std::string> heard;
    void EndFrame() { world.Step(1.0f / 60); }
};

TEST_F(SignalTest, ListenersGoWithTheirObjectOrConnection) {
    Signal<int> signal;
    GameObject* screen = GameObject::Create("screen");
    GameObject* other = GameObject::Create("other");
    signal.Connect(*screen, [this](int v) { heard.push_back("screen " + std::to_string(v)); });
    signal.Connect(*other, [this](int v) { heard.push_back("other " + std::to_string(v)); });
    {
        Signal<int>::Connection c =
            signal.Connect([this](int v) { heard.push_back("plain " + std::to_string(v)); });
        signal.Emit(1);
        EXPECT_EQ(signal.Count(), 3u);
    }
    signal.Emit(2);
    Destroy(screen);
    EndFrame();
    signal.Emit(3);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"screen 1", "other 1", "plain 1", "screen 2", "other 2", "other 3"}));
    EXPECT_EQ(signal.Count(), 1u);
    signal.Disconnect(*other);
    EXPECT_EQ(signal.Count(), 0u);
}

TEST_F(SignalTest, ListenersMayDisconnectDuringAnEmitAndASignalMayGoFirst) {
    Signal<> signal;
    Signal<>::Connection second;
    Signal<>::Connection first = signal.Connect([&] {
        heard.push_back("first");
        second.Disconnect(); // not called in this emit
        signal.Connect([this] { heard.push_back("late"); }).Disconnect();
    });
    second = signal.Connect([this] { heard.push_back("second"); });
    signal.Emit();
    signal.Emit();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "first"}));

    // A connection that outlives its signal does nothing when it goes.
    auto gone = std::make_unique<Signal<>>();
    Signal<>::Connection orphan = gone->Connect([] {});
    gone.reset();
    orphan.Disconnect();
}

} // namespace
