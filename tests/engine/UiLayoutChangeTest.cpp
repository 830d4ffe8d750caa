// Canvases lay out again only when a layout input changed, and never show a stale layout.
#include "UiTestSupport.h"
#include "engine/Camera.h"
#include "engine/LayoutChanges.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"

#include <functional>
#include <string>
#include <tuple>
#include <vector>

using namespace engine;
using uitest::Box;

namespace {

// Every test of the suite runs with the stale-layout check on: a layout that would be skipped
// is done anyway, and a difference fails the running test.
const bool STALE_LAYOUT_CHECK = [] {
    // Runs while the binary's globals are initialised, before any test starts; the bool exists
    // only to give the lambda a place to run. OnStaleLayout is a plain function pointer, so the
    // handler cannot capture anything.
    Canvas::OnStaleLayout = [](const Canvas& canvas) {
        // A non-fatal failure: the running test is marked failed but carries on, so several stale
        // canvases can be reported in one run.
        ADD_FAILURE() << "canvas '" << canvas.GetGameObject()->Name
                      << "' kept a layout although one of its inputs changed";
    };
    return true;
}();

// What a layout recorded, comparable.
using ItemView = std::tuple<Handle, glm::mat4, float, int, bool, bool>;
// Equality is exact and depends on order: the same items in another sequence compare unequal,
// which the "sibling order" case relies on. Floats and matrices must match to the bit pattern's
// value, with no tolerance.
struct Recorded {
    std::vector<ItemView> Items;
    std::vector<Rect> Clips;
    bool operator==(const Recorded&) const = default;
};

// Copies the values out, so the result stays as it was when the canvas is rebuilt later.
Recorded Record(const Canvas& canvas) {
    Recorded r;
    for (const Canvas::Item& i : canvas.Items())
        r.Items.emplace_back(i.Target, i.LocalToScreen, i.Alpha, i.Clip, i.Draws, i.Raycast);
    r.Clips = canvas.Clips();
    return r;
}

// These tests look at the skipping itself, so the check that would lay out anyway is off.
struct UiLayoutChangeTest : uitest::UiFixture {
    // The hook is static and outlives a test, so its value is kept here and put back in TearDown.
    void (*savedCheck)(const Canvas&) = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        savedCheck = Canvas::OnStaleLayout;
        Canvas::OnStaleLayout = nullptr;
    }
    void TearDown() override {
        Canvas::OnStaleLayout = savedCheck;
        UiFixture::TearDown();
    }
    // The layout the canvas would make from scratch now.
    Recorded Fresh() {
        // Raising a change first keeps Rebuild from skipping. This also rebuilds the canvas under
        // test, so record its current layout and read LayoutPasses() before calling Fresh().
        LayoutChanges::Raise();
        canvas->Rebuild(Screen::Size());
        return Record(*canvas);
    }
};

TEST_F(UiLayoutChangeTest, AnUnchangedCanvasIsNotLaidOutAgain) {
    auto* button = Element("Button", {360, 640}, {200, 80});
    Step(2);
    const uint64_t passes = canvas->LayoutPasses();
    // Without at least one pass, the equality checks below would also hold for a canvas that never
    // laid out.
    ASSERT_GT(passes, 0u);
    // Play-field objects moving every frame are no layout input.
    auto* shot = GameObject::Create("Shot");
    for (int i = 0; i < 10; ++i) {
        shot->transform().SetPosition({0.0f, static_cast<float>(i), 0.0f});
        Step();
    }
    EXPECT_EQ(canvas->LayoutPasses(), passes);
    // Setting a value it already has is no change either.
    RectTransform::Of(*button)->SetAnchoredPosition({360, 640});
    button->transform().SetLocalScale(glm::vec3(1.0f));
    Step();
    EXPECT_EQ(canvas->LayoutPasses(), passes);
    // One change: one layout, then quiet again.
    RectTransform::Of(*button)->SetAnchoredPosition({300, 640});
    // The first of the five steps does the layout and the other four must skip it, hence exactly
    // one more pass.
    Step(5);
    EXPECT_EQ(canvas->LayoutPasses(), passes + 1);
}

// Each kind of layout input, changed on a laid-out canvas: the layout follows, and equals the
// one made from scratch.
TEST_F(UiLayoutChangeTest, EveryKindOfLayoutInputIsFollowed) {
    struct Scene {
        GameObject *Panel, *A, *B, *Hidden, *Other;
    };
    using Change = std::function<void(UiLayoutChangeTest&, Scene&)>;
    // Each entry makes one change to its own newly built scene, so entries do not affect each
    // other and a new one can go anywhere.
    const std::vector<std::pair<std::string, Change>> cases = {
        {"anchored position",
         [](auto&, Scene& s) {
             RectTransform::Of(*s.A)->SetAnchoredPosition({10, 20});
         }},
        {"size of the parent",
         [](auto&, Scene& s) {
             RectTransform::Of(*s.Panel)->SetSizeDelta({300, 200});
         }},
        {"anchors",
         [](auto&, Scene& s) {
             RectTransform::Of(*s.A)->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
         }},
        {"pivot of the parent",
         [](auto&, Scene& s) {
             RectTransform::Of(*s.Panel)->SetPivot({0, 0});
         }},
        {"offsets",
         [](auto&, Scene& s) {
             RectTransform::Of(*s.A)->SetOffsetMax({90, 90});
         }},
        {"local position",
         [](auto&, Scene& s) {
             s.A->transform().SetLocalPosition({5, 6, 0});
         }},
        {"world position",
         [](auto&, Scene& s) {
             s.A->transform().SetPosition({50, 60, 0});
         }},
        {"scale",
         [](auto&, Scene& s) {
             s.Panel->transform().SetLocalScale({2, 2, 1});
         }},
        {"rotation", [](auto&, Scene& s) { s.A->transform().RotateZ(30.0f); }},
        {"switched off", [](auto&, Scene& s) { s.A->SetActive(false); }},
        {"switched on", [](auto&, Scene& s) { s.Hidden->SetActive(true); }},
        {"new parent", [](auto&, Scene& s) { s.A->transform().SetParent(&s.Other->transform(), false); }},
        {"sibling order", [](auto&, Scene& s) { s.A->transform().SetAsLastSibling(); }},
        {"child added",
         [](auto& t, Scene& s) {
             t.Element("New", {5, 5}, {10, 10}, &s.Panel->transform());
         }},
        {"template copied in", [](auto&, Scene& s) { engine::Instantiate(s.A, &s.Panel->transform()); }},
        {"destroyed", [](auto&, Scene& s) { engine::Destroy(s.A); }},
        {"graphic switched off", [](auto&, Scene& s) { s.A->GetComponent<Box>()->SetEnabled(false); }},
        {"graphic added", [](auto&, Scene& s) { s.Other->AddComponent<Box>(); }},
        {"graphic destroyed", [](auto&, Scene& s) { engine::Destroy(s.A->GetComponent<Box>()); }},
        {"group alpha", [](auto&, Scene& s) { s.Panel->GetComponent<CanvasGroup>()->Alpha = 0.25f; }},
        {"group blocks raycasts",
         [](auto&, Scene& s) { s.Panel->GetComponent<CanvasGroup>()->BlocksRaycasts = false; }},
        {"group switched off",
         [](auto&, Scene& s) { s.Panel->GetComponent<CanvasGroup>()->SetEnabled(false); }},
        {"mask hides its graphic",
         [](auto&, Scene& s) { s.Panel->GetComponent<Mask>()->ShowMaskGraphic = false; }},
        {"mask switched off", [](auto&, Scene& s) { s.Panel->GetComponent<Mask>()->SetEnabled(false); }},
        {"raycast target", [](auto&, Scene& s) { s.B->GetComponent<Box>()->RaycastTarget = false; }},
        {"screen size", [](auto&, Scene&) { Screen::SetSize(1080, 2340); }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        // The framework has already called SetUp once, so each round tears down first and the last
        // scene is left for the framework's own TearDown. Two SetUps in a row would save the null
        // hook and lose the stale-layout check for later tests.
        TearDown();
        SetUp();
        Scene s;
        // Centred on (360, 640), the panel spans x 160 to 560 and y 490 to 790. Children are
        // placed from its lower left corner, so A at (40, 40) has its centre at (200, 530).
        s.Panel = Element("Panel", {360, 640}, {400, 300});
        // Starting at 0.5 lets both group cases show: setting 0.25 and switching the group off
        // each give a different item alpha.
        s.Panel->AddComponent<CanvasGroup>()->Alpha = 0.5f;
        s.Panel->AddComponent<Mask>();
        s.A = Element("A", {40, 40}, {60, 60}, &s.Panel->transform());
        // A visible sibling after A; without it, moving A to the end would leave the recorded
        // order as it was.
        s.B = Element("B", {120, 40}, {60, 60}, &s.Panel->transform());
        s.Hidden = Element("Hidden", {200, 40}, {60, 60}, &s.Panel->transform());
        s.Hidden->SetActive(false);
        // Made without a graphic, so "graphic added" brings in a new item.
        s.Other = Element("Other", {100, 1000}, {100, 100}, nullptr, false);
        Step(2);
        const Recorded before = Record(*canvas);
        const uint64_t passes = canvas->LayoutPasses();
        change(*this, s);
        Step(2);
        const Recorded after = Record(*canvas);
        // Guards the table itself: an entry with no visible effect would otherwise pass the
        // comparison with Fresh() without testing anything.
        EXPECT_NE(after, before) << "the change moves nothing";
        EXPECT_GT(canvas->LayoutPasses(), passes);
        EXPECT_EQ(after, Fresh());
    }
}

// In camera mode the canvas follows the camera, which is outside the UI tree.
TEST_F(UiLayoutChangeTest, ACameraCanvasFollowsTheCamera) {
    auto* cam = GameObject::Create("Main Camera");
    cam->Tag = "MainCamera";
    cam->AddComponent<Camera>();
    canvas->RenderMode = CanvasRenderMode::ScreenSpaceCamera;
    Element("Icon", {100, 100}, {50, 50});
    Step(2);
    const Recorded before = Record(*canvas);
    const glm::vec3 iconWorld = canvas->transform().Position();
    // Nothing in the canvas's own tree is touched here, and the single step below has to be enough
    // for the canvas to catch up.
    cam->transform().SetPosition({3.0f, 4.0f, -10.0f});
    Step();
    EXPECT_NE(canvas->transform().Position(), iconWorld);
    const Recorded after = Record(*canvas);
    EXPECT_EQ(after, Fresh());
    EXPECT_NE(after.Items, before.Items);
}

} // namespace
