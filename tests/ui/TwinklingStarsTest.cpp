// The reward dialogs' twinkling stars: ten stars of the dialog's star sprite appear inside the
// panel, grow and fade in (never past 0.6 alpha or scale 1) and keep jumping to new points.
#include "ui/TwinklingStars.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/MainSceneFixture.h"
#include "ui/DialogOpenBox.h"
#include "ui/DialogOpenChest.h"

#include <cmath>
#include <functional>
#include <vector>

namespace {
using mainscene::MainScene;

// Looks only at direct children of the dialog's Group and keeps the images that show the given
// sprite, so the panel's other pictures are not counted. A missing group or a null sprite gives an
// empty list, which the size assertion then reports.
std::vector<engine::Image*> StarsOf(Popup& dialog, engine::Sprite* star) {
    std::vector<engine::Image*> stars;
    if (engine::RectTransform* group = dialog.Group.Get())
        for (engine::Transform* child : group->transform().Children())
            if (auto* image = child->gameObject().GetComponent<engine::Image>())
                if (star && image->GetSprite() == star) stars.push_back(image);
    return stars;
}
} // namespace

TEST_F(MainScene, BoxChestAndDailyBonusDialogsTwinkleWhileOpen) {
    Boot();
    struct Case {
        const char* name;
        Popup* dialog;
        engine::Sprite* sprite;
        std::function<void()> show;
    };
    DialogOpenBox* box = Dialogs()->DialogOpenBox();
    DialogOpenChest* chest = Dialogs()->DialogOpenChest();
    DialogDailyBonus* bonus = Dialogs()->DialogDailyBonus();
    ASSERT_TRUE(box && chest && bonus);
    // Show takes an argument on the box and none on the other two, so each case wraps its own call
    // in a lambda. The star sprites are read here, which is why the three dialogs are asserted
    // first.
    const std::vector<Case> cases = {
        {"box", box, box->SpriteStar.Get(), [box] { box->Show(0); }},
        {"chest", chest, chest->SpriteStar.Get(), [chest] { chest->Show(); }},
        {"daily bonus", bonus, bonus->SpriteStar.Get(), [bonus] { bonus->Show(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.sprite, nullptr) << "the dialog names its star sprite";
        c.show();
        Step(2);
        std::vector<engine::Image*> stars = StarsOf(*c.dialog, c.sprite);
        ASSERT_EQ(stars.size(), static_cast<size_t>(twinkle::STAR_COUNT));
        const auto area = c.dialog->Group->GetRect();
        std::vector<glm::vec3> first;
        for (engine::Image* s : stars)
            first.push_back(s->transform().LocalPosition());
        // One star on one frame is enough to set either flag, while the limits below are checked
        // for all ten stars on each of the 150 frames.
        bool lit = false, moved = false;
        for (int frame = 0; frame < 150; ++frame) {
            Step();
            for (size_t i = 0; i < stars.size(); ++i) {
                const engine::Image* s = stars[i];
                const glm::vec3 p = s->transform().LocalPosition();
                EXPECT_LE(s->Color.a, twinkle::MAX_ALPHA + 1e-3f);
                EXPECT_LE(s->transform().LocalScale().x, 1.0f + 1e-3f);
                // Positions are measured from the middle of the panel, so the limit is half its
                // size: a width of 400 allows x from -200 to 200, plus a small rounding margin.
                EXPECT_LE(std::abs(p.x), area.Width * 0.5f + 1e-3f);
                EXPECT_LE(std::abs(p.y), area.Height * 0.5f + 1e-3f);
                lit = lit || (s->Color.a > 0.3f && s->transform().LocalScale().x > 0.25f);
                moved = moved || p != first[i];
            }
        }
        EXPECT_TRUE(lit) << "stars light up";
        EXPECT_TRUE(moved) << "each twinkle starts from a new point";
        // The dialog is hidden and given 30 frames before the next case opens its own.
        c.dialog->Hide();
        Step(30);
    }
}
