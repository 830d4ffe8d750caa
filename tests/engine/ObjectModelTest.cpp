#include "engine/GameObject.h"
#include "engine/World.h"

#include <gtest/gtest.h>

namespace {
TEST(ObjectModel, Smoke) {
    engine::World world;
    world.NewScene("T");
    auto* g = engine::GameObject::Create("A");
    EXPECT_EQ(g->Name, "A");
}
} // namespace
