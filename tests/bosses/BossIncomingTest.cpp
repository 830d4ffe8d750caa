// The boss banner: fades in and out over 0.3 s, pulses its text while up.
#include "bosses/BossIncoming.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

// Builds the banner by hand under a canvas, then steps it through a full showing at 60 frames a
// second.
TEST(BossIncomingTest, FadesInPulsesAndFadesOutThenHides) {
    engine::World world;
    world.NewScene("T");
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    auto* banner = engine::GameObject::Create("BossIncoming");
    banner->transform().SetParent(&canvas->transform(), false);
    banner->AddComponent<engine::RectTransform>();
    auto* group = banner->AddComponent<engine::CanvasGroup>();
    auto* textObject = engine::GameObject::Create("Text");
    textObject->transform().SetParent(&banner->transform(), false);
    textObject->AddComponent<engine::RectTransform>();
    auto* text = textObject->AddComponent<engine::Text>();
    text->Color = {1, 0.3f, 0.25f, 1};
    auto* incoming = banner->AddComponent<BossIncoming>();
    incoming->CanvasGroup = group;
    incoming->TextIncoming = text;
    incoming->ColorTextIncoming = {1, 1, 0, 1};
    // The banner starts hidden, so Show() has to activate it itself.
    banner->SetActive(false);
    world.Step(1.0f / 60);

    incoming->Show();
    EXPECT_TRUE(banner->ActiveSelf());
    EXPECT_FLOAT_EQ(group->Alpha, 0.0f);
    // 19 frames are about 0.32 s, just past the 0.3 s fade.
    for (int i = 0; i < 19; ++i)
        world.Step(1.0f / 60);
    EXPECT_NEAR(group->Alpha, 1.0f, 1e-3f) << "in over 0.3 s";
    // Green starts at 0.3 and the pulse colour has 1, so a value above 0.5 shows the text on its
    // way between them.
    EXPECT_GT(text->Color.g, 0.5f) << "the text pulses towards its colour";
    incoming->Hide();
    // 10 frames are 0.17 s, about half of the fade. The next 12 bring it to 0.37 s, and the object
    // must be inactive by then, not merely transparent.
    for (int i = 0; i < 10; ++i)
        world.Step(1.0f / 60);
    EXPECT_TRUE(banner->ActiveSelf()) << "still fading out";
    EXPECT_GT(group->Alpha, 0.0f);
    for (int i = 0; i < 12; ++i)
        world.Step(1.0f / 60);
    EXPECT_FALSE(banner->ActiveSelf()) << "hidden when the fade completes";
}

} // namespace
