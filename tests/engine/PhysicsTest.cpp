/*
 * Exercises 2D trigger contacts, shape overlap, layer filtering and raycasts by building small
 * scenes, stepping a world and comparing what was heard with what geometry predicts. Probe
 * components write each hook call into the fixture's journal through a file-wide pointer, and a
 * test empties that journal between phases to see the events of one phase alone. Single behaviours
 * are checked against hand-written lists of lines. Two randomised crowd tests instead rebuild the
 * contact set from the journal and compare it with a brute-force check of every pair. Spec structs
 * and a builder turn table rows into colliders for the geometry cases and crowds.
 */
#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/Content.h"
#include "engine/EdgeCollider2D.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Physics2D.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <algorithm>
#include <fmt/format.h>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>

using namespace engine;

namespace {

// Set by the fixture for the length of one test and null otherwise. Probe checks it before
// writing, so a hook that runs outside a test body is dropped.
std::vector<std::string>* g_journal = nullptr;

// Writes "me:Enter:other" lines for the trigger hooks it receives.
class Probe : public Component {
    SKYVANE_COMPONENT(Probe)
public:
    // Optional per-probe reactions, called after the line is journaled. A handler that switches
    // objects off or replaces the scene therefore can't lose the record of the call that triggered
    // it.
    std::function<void(Probe&, Collider2D&)> OnEnter, OnExit;
    void Note(const char* what, Collider2D& other) {
        if (g_journal) g_journal->push_back(gameObject().Name + ":" + what + ":" + other.gameObject().Name);
    }
    void OnTriggerEnter2D(Collider2D& other) override {
        Note("Enter", other);
        if (OnEnter) OnEnter(*this, other);
    }
    void OnTriggerStay2D(Collider2D& other) override { Note("Stay", other); }
    void OnTriggerExit2D(Collider2D& other) override {
        Note("Exit", other);
        if (OnExit) OnExit(*this, other);
    }
};

// Gives each test a world with one scene and the physics system installed, plus helpers that make
// colliders already paired with a Probe.
struct PhysicsTest : ::testing::Test {
    World world;
    Physics2D* physics = nullptr;
    std::vector<std::string> journal;
    void SetUp() override {
        world.NewScene("Physics");
        physics = &Physics2D::Install(world);
        g_journal = &journal;
    }
    // Members are destroyed in reverse order, so the journal goes before the world. Clearing the
    // pointer here keeps a hook fired while the world is taken down from writing into a dead
    // vector.
    void TearDown() override { g_journal = nullptr; }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i)
            world.Step(1.0f / 60.0f);
    }
    // Hands over the lines and leaves the journal empty, so each call returns just what was heard
    // since the previous one. Calling it without using the result discards setup events.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    // The Probe goes on before the collider, so a listener is in place by the time the collider
    // joins. The position is local: with a parent it is relative to that parent, without one it is
    // the world position.
    template <class C> C* Make(const std::string& name, glm::vec2 pos, Transform* parent = nullptr) {
        GameObject* g = GameObject::Create(name);
        if (parent) g->transform().SetParent(parent, false);
        g->transform().SetLocalPosition({pos, 0.0f});
        g->AddComponent<Probe>();
        return g->AddComponent<C>();
    }
    // The radius is written after the collider is already attached, so the tests count on its
    // fields being read later, when a step or query needs the shape.
    CircleCollider2D* Circle(const std::string& name, glm::vec2 pos, float r = 0.5f) {
        auto* c = Make<CircleCollider2D>(name, pos);
        c->Radius = r;
        return c;
    }
    BoxCollider2D* Box(const std::string& name, glm::vec2 pos, glm::vec2 size = {1, 1}) {
        auto* b = Make<BoxCollider2D>(name, pos);
        b->Size = size;
        return b;
    }
};

using Lines = std::vector<std::string>;

// Every event line, in any order between the two objects.
::testing::AssertionResult Same(Lines got, Lines want) {
    // Both lists were passed by value, so sorting leaves the caller's lines in place. Duplicates
    // still count: two "A:Stay:B" lines match two expected ones, not one, which is how tests
    // detect a hook called too often.
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    if (got == want) return ::testing::AssertionSuccess();
    std::string g, w;
    for (auto& s : got)
        g += s + " ";
    for (auto& s : want)
        w += s + " ";
    return ::testing::AssertionFailure() << "got [" << g << "] want [" << w << "]";
}

TEST_F(PhysicsTest, EnterOnceStayEachStepExitOnSeparationToBothObjects) {
    auto* a = Circle("A", {0, 0});
    auto* b = Box("B", {5, 0});
    Step();
    EXPECT_TRUE(Take().empty());

    // The circle reaches x = 0.5 and the unit box now starts at 0.8 - 0.5 = 0.3, so they overlap
    // by 0.2.
    b->transform().SetPosition({0.8f, 0, 0});
    Step();
    EXPECT_TRUE(Same(Take(), {"A:Enter:B", "B:Enter:A"}));
    EXPECT_EQ(physics->ContactCount(), 1u);
    Step(2);
    EXPECT_TRUE(Same(Take(), {"A:Stay:B", "B:Stay:A", "A:Stay:B", "B:Stay:A"}));

    // The box now starts at 1.2 - 0.5 = 0.7, clear of the circle's edge at 0.5. The step that
    // notices this must send Exit and no further Stay.
    b->transform().SetPosition({1.2f, 0, 0});
    Step();
    EXPECT_TRUE(Same(Take(), {"A:Exit:B", "B:Exit:A"}));
    Step();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(physics->ContactCount(), 0u);

    // Touching counts: circle edge at 0.5, box edge at 1.0 - 0.5.
    b->transform().SetPosition({1.0f, 0, 0});
    Step();
    EXPECT_TRUE(Same(Take(), {"A:Enter:B", "B:Enter:A"}));

    // A disabled component hears nothing; colliders on one object never meet each other.
    a->GetComponent<Probe>()->SetEnabled(false);
    a->gameObject().AddComponent<BoxCollider2D>();
    Step();
    EXPECT_TRUE(Same(Take(), {"B:Stay:A", "B:Enter:A"})); // B meets A's second collider
    // Contacts are counted per pair of colliders, not per pair of objects: B with A's circle is
    // one, B with A's new box is the other. That is also why B hears a Stay and an Enter about the
    // same object in one step.
    EXPECT_EQ(physics->ContactCount(), 2u) << "A's two colliders do not touch each other";
    (void)a;
}

TEST_F(PhysicsTest, NoContactsWhileTimeStandsStill) {
    Circle("A", {0, 0});
    Circle("B", {0.5f, 0});
    // The circles already overlap, so silence during these three steps comes from the stopped
    // clock. The scale is set through a static call and must go back to 1 before the test ends, or
    // later steps would stand still too.
    Time::SetTimeScale(0.0f);
    Step(3);
    EXPECT_TRUE(Take().empty());
    Time::SetTimeScale(1.0f);
    Step();
    EXPECT_TRUE(Same(Take(), {"A:Enter:B", "B:Enter:A"}));
}

TEST_F(PhysicsTest, LeavingEndsContactsAtOnce) {
    struct Case {
        const char* name;
        std::function<void(Collider2D&)> leave;
        Lines heard;    // when it leaves
        bool comesBack; // the undo brings an Enter on the next step
        std::function<void(Collider2D&)> undo;
    };
    // Who hears the Exit depends on what was switched off. Disabling or destroying the collider
    // alone leaves A's Probe active, so both sides hear it. When A's whole object goes, directly
    // or through its parent, its Probe goes too and B alone is told.
    std::vector<Case> cases = {
        {"collider disabled",
         [](Collider2D& c) { c.SetEnabled(false); },
         {"B:Exit:A", "A:Exit:B"},
         true,
         [](Collider2D& c) { c.SetEnabled(true); }},
        {"object deactivated",
         [](Collider2D& c) { c.gameObject().SetActive(false); },
         {"B:Exit:A"},
         true,
         [](Collider2D& c) { c.gameObject().SetActive(true); }},
        {"parent deactivated",
         [](Collider2D& c) { c.transform().Parent()->GetGameObject()->SetActive(false); },
         {"B:Exit:A"},
         true,
         [](Collider2D& c) { c.transform().Parent()->GetGameObject()->SetActive(true); }},
        {"collider destroyed", [](Collider2D& c) { Destroy(&c); }, {"B:Exit:A", "A:Exit:B"}, false, nullptr},
        {"object destroyed", [](Collider2D& c) { Destroy(c.GetGameObject()); }, {"B:Exit:A"}, false, nullptr},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        // A fresh scene per case clears the previous case's objects, so the contact count and
        // journal belong to this pair alone.
        world.NewScene("Physics");
        auto* parent = GameObject::Create("Parent");
        auto* a = Make<CircleCollider2D>("A", {0, 0}, &parent->transform());
        Circle("B", {0.5f, 0});
        Step(2);
        // Drops the Enter and Stay lines of the two setup steps, leaving the journal empty before
        // the collider leaves.
        Take();
        // A tracked reference, because in the destroy cases the raw pointer dangles after the next
        // step. It must still reach the collider for the undo and must turn false once the
        // collider is destroyed.
        Ref<Collider2D> ref(a);
        k.leave(*a);
        Lines want = k.heard;
        if (!k.comesBack) {
            // Destroy takes effect at the end of the frame: the contact lasts until then.
            want.push_back("A:Stay:B");
            want.push_back("B:Stay:A");
        }
        Step();
        EXPECT_TRUE(Same(Take(), want));
        EXPECT_EQ(physics->ContactCount(), 0u);
        Step(2);
        EXPECT_TRUE(Take().empty()) << "nothing more once it left";
        if (k.comesBack) {
            // The circles never moved, so bringing the collider back has to start a new contact
            // with Enter rather than resume the old one with Stay.
            k.undo(*ref);
            Step();
            EXPECT_TRUE(Same(Take(), {"A:Enter:B", "B:Enter:A"}));
        } else {
            EXPECT_FALSE(ref);
        }
    }
}

TEST_F(PhysicsTest, HandlerThatDeactivatesItsObjectStopsItsOtherContacts) {
    // A pooled bullet overlapping two enemies returns to its pool on the first contact: the
    // second enemy hears nothing of it, and every Enter heard is closed by an Exit.
    Box("E1", {0, 0});
    // E1 covers x from -0.5 to 0.5 and E2 from -0.1 to 0.9, while the bullet covers 0.1 to 0.3.
    // The bullet lies inside both, and the two boxes also touch each other.
    Box("E2", {0.4f, 0});
    auto* bullet = Circle("Bullet", {0.2f, 0}, 0.1f);
    bullet->GetComponent<Probe>()->OnEnter = [](Probe& p, Collider2D&) { p.gameObject().SetActive(false); };
    Step();
    // The list also fixes an order: E1 hears of the bullet before the bullet's own handler runs,
    // and E1's contact is served before E2's. The bullet gets no Exit line because its object is
    // inactive by then.
    EXPECT_TRUE(
        Same(Take(), {"E1:Enter:E2", "E2:Enter:E1", "E1:Enter:Bullet", "Bullet:Enter:E1", "E1:Exit:Bullet"}));
    Step();
    EXPECT_TRUE(Same(Take(), {"E1:Stay:E2", "E2:Stay:E1"}));
}

TEST_F(PhysicsTest, AContactEndedByAHandlerIsNotEnteredAfterwards) {
    // X has two listeners; the first one's Enter switches Y off. The second must not hear an
    // Enter for a contact that has already ended.
    auto* x = Circle("X", {0, 0});
    // Make already gave X one Probe, so this is the second. Both write under the name X, which is
    // why the checks below count lines instead of comparing whole lists.
    x->gameObject().AddComponent<Probe>();
    auto* y = Circle("Y", {0.5f, 0});
    // GetComponent is expected to return the Probe added first, so just that one reacts and the
    // second has no handler.
    x->GetComponent<Probe>()->OnEnter = [y](Probe&, Collider2D&) { y->gameObject().SetActive(false); };
    Step();
    Lines got = Take();
    auto firstExit = std::find(got.begin(), got.end(), "X:Exit:Y");
    ASSERT_NE(firstExit, got.end());
    EXPECT_EQ(std::count(got.begin(), got.end(), "X:Enter:Y"), 1);
    // The search starts at the first Exit, so an Enter before it is allowed and one after it
    // fails. Together with the count of 1, this shows that the second listener was skipped
    // altogether.
    EXPECT_EQ(std::find(firstExit, got.end(), "X:Enter:Y"), got.end()) << "an Enter after the Exit";
    EXPECT_EQ(std::count(got.begin(), got.end(), "Y:Enter:X"), 0) << "Y went before its turn";
}

TEST_F(PhysicsTest, AnObjectSwitchedOffByItsOwnHandlerHearsNoMore) {
    auto* x = Circle("X", {0, 0});
    x->gameObject().AddComponent<Probe>(); // a second listener after the first
    auto* y = Circle("Y", {0.5f, 0});
    x->GetComponent<Probe>()->OnExit = [](Probe& p, Collider2D&) { p.gameObject().SetActive(false); };
    Step();
    Take();
    y->SetEnabled(false); // X hears the exit at once, and its first listener switches X off
    // No step runs between disabling the collider and this check, so the exits must be sent from
    // within SetEnabled. If the second listener on X were still called, "X:Exit:Y" would appear
    // twice and the comparison would fail.
    EXPECT_TRUE(Same(Take(), {"X:Exit:Y", "Y:Exit:X"}));
}

// The twenty circles have radius 0.5 and centres at most 0.95 apart, less than the 1.0 at which
// two of them just touch. All 190 pairs overlap, so plenty of events are still waiting when the
// first handler runs.
TEST_F(PhysicsTest, NoEventReachesAnythingDestroyedWhileEventsAreSent) {
    // The first handler to run replaces the whole scene: everything else still queued for this
    // step is gone and must not be called (the sanitizer build would see a freed object).
    for (int i = 0; i < 20; ++i)
        Circle(fmt::format("C{}", i), {0.05f * i, 0});
    int calls = 0;
    // Every object gets the same handler, so the test doesn't depend on which contact is served
    // first. A second call would raise the counter above 1.
    for (auto* root : world.ActiveScene().Roots())
        root->GetGameObject()->GetComponent<Probe>()->OnEnter = [&](Probe&, Collider2D&) {
            ++calls;
            world.NewScene("Elsewhere");
        };
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(physics->ColliderCount(), 0u);
    EXPECT_EQ(physics->ContactCount(), 0u);
    // One more step after the scene was replaced shows that nothing from the interrupted round is
    // left to be delivered.
    Step();
}

// Plain description of one collider, so a table row can state a shape before any object exists.
// The helpers below fill it by position, so reordering Kind, Position, Turn, Scale and Size would
// silently change what they set.
struct ShapeSpec {
    ShapeKind2D Kind;
    glm::vec2 Position{0.0f};
    float Turn = 0; // degrees about z
    glm::vec2 Scale{1.0f};
    glm::vec2 Size{1.0f}; // box size; circle: x is the radius
    std::vector<glm::vec2> Points{{-2, 0}, {2, 0}};
    glm::vec2 Offset{0.0f};
    float ParentTurn = 0; // a parent at the origin, when turned or scaled
    float ParentScale = 1;
};
ShapeSpec B(glm::vec2 p, float turn = 0, glm::vec2 size = {1, 1}) {
    return {ShapeKind2D::Box, p, turn, {1, 1}, size};
}
ShapeSpec C(glm::vec2 p, float r) {
    return {ShapeKind2D::Circle, p, 0, {1, 1}, {r, 0}};
}
ShapeSpec E(std::vector<glm::vec2> points, glm::vec2 p = {0, 0}) {
    ShapeSpec s{ShapeKind2D::Edge, p};
    s.Points = std::move(points);
    return s;
}
// Works on its own copy of the spec and returns it, so calls can be nested: scaling first and then
// adding an offset gives a spec with both.
template <class F> ShapeSpec With(ShapeSpec s, F&& f) {
    f(s);
    return s;
}

// Creates the object in the active scene and adds no Probe, so callers that read the journal have
// to add one. The parent is made just when it would change something.
Collider2D* Build(const ShapeSpec& s, const std::string& name) {
    GameObject* g = GameObject::Create(name);
    if (s.ParentTurn != 0 || s.ParentScale != 1) {
        GameObject* parent = GameObject::Create(name + "Parent");
        parent->transform().SetLocalEulerAngles({0, 0, s.ParentTurn});
        parent->transform().SetLocalScale(glm::vec3(s.ParentScale));
        g->transform().SetParent(&parent->transform(), false);
    }
    // Set after parenting, so the parent's turn and scale act on it. With Position (1, 0) under a
    // parent turned 90 degrees and scaled by 2, the object ends up at (0, 2) and its unit box
    // becomes 2 wide.
    g->transform().SetLocalPosition({s.Position, 0});
    g->transform().SetLocalEulerAngles({0, 0, s.Turn});
    g->transform().SetLocalScale({s.Scale, 1});
    Collider2D* c = nullptr;
    switch (s.Kind) {
    case ShapeKind2D::Box: {
        auto* b = g->AddComponent<BoxCollider2D>();
        b->Size = s.Size;
        c = b;
        break;
    }
    case ShapeKind2D::Circle: {
        auto* ci = g->AddComponent<CircleCollider2D>();
        ci->Radius = s.Size.x;
        c = ci;
        break;
    }
    case ShapeKind2D::Edge: {
        auto* e = g->AddComponent<EdgeCollider2D>();
        e->Points = s.Points;
        c = e;
        break;
    }
    }
    // The offset belongs to the common base, so it is set once for all kinds. A new shape kind
    // needs its own case above, since the pointer is still null here without one.
    c->Offset = s.Offset;
    return c;
}

// Each row is asked three ways: directly in both argument orders, and through a full step, so a
// pair that the exact test accepts but the step drops is caught as well.
TEST_F(PhysicsTest, OverlapOfBoxesCirclesAndEdges) {
    struct Case {
        const char* name;
        ShapeSpec a, b;
        bool overlap;
    };
    // The inner lambda captures by value because it runs later, inside With, when the outer call's
    // parameter is gone.
    auto scaled = [](glm::vec2 sc) { return [sc](ShapeSpec& s) { s.Scale = sc; }; };
    auto offset = [](glm::vec2 o) { return [o](ShapeSpec& s) { s.Offset = o; }; };
    // Many rows sit just to one side of a limit. A unit box turned 45 degrees reaches 0.707 along
    // x, so a circle starting at 0.78 - 0.1 = 0.68 is hit, while the unturned box stops at 0.5.
    // Two such boxes 1.4 apart meet because 1.4 is below 1.414. A circle of radius 0.5 scaled by
    // (3, 1) is expected to have radius 1.5 in both directions, so the larger axis counts.
    const Case cases[] = {
        {"circles touching", C({0, 0}, 0.5f), C({1, 0}, 0.5f), true},
        {"circles apart", C({0, 0}, 0.5f), C({1.01f, 0}, 0.5f), false},
        {"boxes overlapping at a corner", B({0, 0}), B({0.9f, 0.9f}), true},
        {"boxes apart", B({0, 0}), B({1.05f, 0}), false},
        {"turned box reaches a circle", B({0, 0}, 45), C({0.78f, 0}, 0.1f), true},
        {"unturned box misses it", B({0, 0}), C({0.78f, 0}, 0.1f), false},
        {"turned box misses a box inside its bounds", B({0, 0}, 45), B({1.2f, 1.2f}), false},
        {"two turned boxes corner to corner", B({0, 0}, 45), B({1.4f, 0}, 45), true},
        {"turned box, long side", B({0, 0}, 30, {4, 0.2f}), C({1.6f, 0.95f}, 0.1f), true},
        {"turned box, beside its long side", B({0, 0}, 30, {4, 0.2f}), C({1.6f, 0.5f}, 0.1f), false},
        {"scaled circle", With(C({0, 0}, 0.5f), scaled({3, 1})), C({1.55f, 0}, 0.1f), true},
        {"scaled circle stays round", With(C({0, 0}, 0.5f), scaled({3, 1})), C({0, 1.55f}, 0.1f), true},
        {"stretched box, along", With(B({0, 0}), scaled({4, 0.5f})), C({1.95f, 0}, 0.1f), true},
        {"stretched box, across", With(B({0, 0}), scaled({4, 0.5f})), C({0, 0.4f}, 0.1f), false},
        {"mirrored box with offset", With(With(B({0, 0}), scaled({-1, 1})), offset({1, 0})), C({-1, 0}, 0.1f),
         true},
        {"offset moves a circle", With(C({0, 0}, 0.5f), offset({2, 0})), C({2.5f, 0}, 0.1f), true},
        {"offset turns with the object", With(B({0, 0}, 90), offset({2, 0})), C({0, 2}, 0.1f), true},
        {"offset turned away", With(B({0, 0}, 90), offset({2, 0})), C({2, 0}, 0.1f), false},
        {"child of a turned, scaled parent",
         With(B({1, 0}), [](ShapeSpec& s) { s.ParentTurn = 90, s.ParentScale = 2; }), C({0, 2.95f}, 0.1f),
         true},
        {"child of a turned, scaled parent, missed",
         With(B({1, 0}), [](ShapeSpec& s) { s.ParentTurn = 90, s.ParentScale = 2; }), C({1.5f, 2}, 0.1f),
         false},
        {"circle inside a box", B({0, 0}, 0, {4, 4}), C({0.5f, 0.5f}, 0.1f), true},
        {"box inside a circle", C({0, 0}, 3), B({1, 1}, 0, {0.2f, 0.2f}), true},
        {"edge through a box", E({{-2, 0}, {2, 0}}), B({0, 0}), true},
        {"edge under a turned box", E({{-2, 0}, {2, 0}}), B({0, 0.75f}, 45), false},
        {"edge into a turned box", E({{-2, 0}, {2, 0}}), B({0, 0.65f}, 45), true},
        {"edge near a circle", E({{-2, 0}, {2, 0}}), C({0, 0.15f}, 0.2f), true},
        {"edge below a circle", E({{-2, 0}, {2, 0}}), C({0, 0.25f}, 0.2f), false},
        {"edge end touches a circle", E({{-2, 0}, {2, 0}}), C({2.15f, 0}, 0.2f), true},
        {"edge end short of a circle", E({{-2, 0}, {2, 0}}), C({2.25f, 0}, 0.2f), false},
        {"edges crossing", E({{-1, 0}, {1, 0}}), E({{0, -1}, {0, 1}}), true},
        {"edges parallel", E({{-1, 0}, {1, 0}}), E({{-1, 0.1f}, {1, 0.1f}}), false},
        {"edges on one line, apart", E({{-1, 0}, {0, 0}}), E({{0.5f, 0}, {1.5f, 0}}), false},
        {"edges on one line, overlapping", E({{-1, 0}, {0, 0}}), E({{-0.5f, 0}, {1, 0}}), true},
        {"edge in line with a chain's first piece, beyond it", E({{0, 0}, {1, 1}, {3, 3.5f}}),
         E({{1.5f, 1.5f}, {2, 2}}), false},
        {"bent edge, inside the bend", E({{-1, -1}, {0, 0}, {1, -1}}), C({0, -0.5f}, 0.1f), false},
        {"bent edge, on its second piece", E({{-1, -1}, {0, 0}, {1, -1}}), C({0.5f, -0.45f}, 0.1f), true},
        {"scaled edge", With(E({{-0.5f, 0}, {0.5f, 0}}), scaled({4, 1})), C({1.9f, 0}, 0.1f), true},
        {"edge with one point touches nothing", E({{0, 0}}), C({0, 0}, 1), false},
        {"far from the origin", C({10000, -10000}, 0.5f), C({10000.9f, -10000}, 0.5f), true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Leaves just this pair in the world, so the contact count below can be exactly 0 or 1.
        world.NewScene("Overlap");
        Collider2D* a = Build(k.a, "A");
        Collider2D* b = Build(k.b, "B");
        EXPECT_EQ(a->Overlaps(*b), k.overlap);
        EXPECT_EQ(b->Overlaps(*a), k.overlap);
        Step();
        EXPECT_EQ(physics->ContactCount(), k.overlap ? 1u : 0u) << "through the world's step";
    }
}

TEST_F(PhysicsTest, ContactsMatchEveryPairCheckedOneByOne) {
    // A crowd of small movers and a few large colliders; the contact set that the events
    // build up must equal the overlaps found by testing every pair, while the crowd moves,
    // jumps far away and comes back.
    std::mt19937 rng(7);
    // The fixed seed makes the drawn sequence repeat from run to run, so a failing round can be
    // reproduced. Adding or reordering draws changes every later shape and position.
    auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    std::vector<Collider2D*> all;
    auto* holder = GameObject::Create("Holder");
    for (int i = 0; i < 400; ++i) {
        ShapeSpec s;
        // Out of every seven, three are circles, three are boxes and one is a bent edge. The two
        // overrides below then replace eight colliders each with a long box or a big circle,
        // mixing very different sizes.
        int kind = i % 7;
        if (kind < 3)
            s = C({0, 0}, uni(0.05f, 0.4f));
        else if (kind < 6)
            s = B({0, 0}, uni(0, 360), {uni(0.05f, 1.0f), uni(0.05f, 1.0f)});
        else
            s = E({{uni(-1, 1), uni(-1, 1)}, {uni(-1, 1), uni(-1, 1)}, {uni(-1, 1), uni(-1, 1)}});
        if (i % 50 == 0) s = B({0, 0}, uni(0, 360), {40, 1}); // a laser across the field
        if (i % 50 == 25) s = C({0, 0}, 9);                   // a magnet
        Collider2D* c = Build(s, fmt::format("O{}", i));
        // Puts 40 of the 400 under the holder, whose turn and uneven scale change every round.
        // Their world shapes then change through the parent too, not just through their own
        // transforms.
        if (i % 10 == 3) c->transform().SetParent(&holder->transform(), true);
        c->gameObject().AddComponent<Probe>();
        all.push_back(c);
    }
    // The contacts as the events describe them, stored as (listener, other). One contact makes two
    // entries, one per side. Names stand for colliders, so they must be unique, and each object
    // has one collider.
    std::set<std::pair<std::string, std::string>> heard;
    for (int round = 0; round < 6; ++round) {
        // Round 3 shifts local x by 50000, where neighbouring floats are about 0.004 apart, and
        // round 4 returns. Contacts from before the jump must be closed and new ones opened in
        // each direction.
        float far = round == 3 ? 50000.0f : 0.0f;
        holder->transform().SetLocalEulerAngles({0, 0, uni(0, 360)});
        holder->transform().SetLocalScale({uni(0.5f, 2), uni(0.5f, 2), 1});
        for (Collider2D* c : all) {
            c->transform().SetLocalPosition({uni(-15, 15) + far, uni(-15, 15), 0});
            c->transform().SetLocalEulerAngles({0, 0, uni(0, 360)});
        }
        Step();
        for (const std::string& line : Take()) {
            // Splits "me:what:other" at its two colons. For "O3:Enter:O17" they are at 2 and 8,
            // giving the pair (O3, O17) and the word "Enter". A name containing a colon would
            // break this.
            size_t p1 = line.find(':'), p2 = line.find(':', p1 + 1);
            auto pair = std::make_pair(line.substr(0, p1), line.substr(p2 + 1));
            std::string what = line.substr(p1 + 1, p2 - p1 - 1);
            if (what == "Enter") {
                // Insertion fails if the pair is already present, which catches a second Enter
                // without an Exit between. The branches below likewise reject an Exit or a Stay
                // for a pair that was never entered.
                EXPECT_TRUE(heard.insert(pair).second) << line;
            } else if (what == "Exit") {
                EXPECT_EQ(heard.erase(pair), 1u) << line;
            } else {
                EXPECT_TRUE(heard.count(pair)) << line;
            }
        }
        // Nothing has moved since the step, so these shapes match the poses that the step worked
        // on.
        std::vector<WorldShape2D> shapes(all.size());
        for (size_t i = 0; i < all.size(); ++i)
            all[i]->GetWorldShape(shapes[i]);
        std::set<std::pair<std::string, std::string>> want;
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j)
                if (shape2d::Overlap(shapes[i], shapes[j])) {
                    want.insert({all[i]->gameObject().Name, all[j]->gameObject().Name});
                    want.insert({all[j]->gameObject().Name, all[i]->gameObject().Name});
                }
        // Guards against an empty comparison: if the crowd were too sparse, the sets could agree
        // without testing much.
        EXPECT_GT(want.size(), 100u);
        EXPECT_EQ(heard, want) << "round " << round;
        EXPECT_EQ(physics->ContactCount() * 2, want.size());
    }
}

// The same with layers: a crowd on layers that never meet among themselves (as enemy fire)
// is skipped by whole runs in the broadphase; what is left must still be every allowed pair.
TEST_F(PhysicsTest, LayeredContactsMatchEveryAllowedPairCheckedOneByOne) {
    const int swarm = Layers::Define("TestSwarm"), hunters = Layers::Define("TestHunters"),
              loners = Layers::Define("TestLoners");
    // Index table for the assignment below; entry 1 is the swarm, and the assignment relies on
    // that position.
    const int layers[] = {Layers::DEFAULT, swarm, hunters, loners};
    // Covers three situations: a layer that ignores itself and one other, a layer that is ignored
    // by another but still meets itself, and a layer that ignores just itself.
    physics->SetLayersCollide(swarm, swarm, false);
    physics->SetLayersCollide(swarm, hunters, false);
    physics->SetLayersCollide(loners, loners, false);
    std::mt19937 rng(11);
    auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    std::vector<Collider2D*> all;
    for (int i = 0; i < 300; ++i) {
        Collider2D* c =
            Build(i % 3 ? C({0, 0}, uni(0.05f, 0.5f)) : B({0, 0}, uni(0, 360), {uni(0.1f, 1), uni(0.1f, 1)}),
                  std::string("L").append(std::to_string(i)));
        c->gameObject().AddComponent<Probe>();
        // Four of every seven go straight to the swarm, and the rest cycle through all four
        // entries. For example, 4 gives the default layer, 5 the swarm again and 6 the hunters.
        c->gameObject().Layer = layers[i % 7 < 4 ? 1 : i % 4]; // mostly the swarm
        all.push_back(c);
    }
    std::set<std::pair<std::string, std::string>> heard;
    for (int round = 0; round < 4; ++round) {
        for (Collider2D* c : all)
            c->transform().SetLocalPosition({uni(-6, 6), uni(-6, 6), 0});
        Step();
        for (const std::string& line : Take()) {
            size_t p1 = line.find(':'), p2 = line.find(':', p1 + 1);
            auto pair = std::make_pair(line.substr(0, p1), line.substr(p2 + 1));
            std::string what = line.substr(p1 + 1, p2 - p1 - 1);
            // Stay lines are skipped here, and duplicates aren't checked one by one; the
            // comparison with the brute-force set at the end of the round decides.
            if (what == "Enter") heard.insert(pair);
            if (what == "Exit") heard.erase(pair);
        }
        std::vector<WorldShape2D> shapes(all.size());
        for (size_t i = 0; i < all.size(); ++i)
            all[i]->GetWorldShape(shapes[i]);
        std::set<std::pair<std::string, std::string>> want;
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j)
                if (physics->LayersCollide(all[i]->gameObject().Layer, all[j]->gameObject().Layer) &&
                    shape2d::Overlap(shapes[i], shapes[j])) {
                    want.insert({all[i]->gameObject().Name, all[j]->gameObject().Name});
                    want.insert({all[j]->gameObject().Name, all[i]->gameObject().Name});
                }
        EXPECT_GT(want.size(), 50u);
        EXPECT_EQ(heard, want) << "round " << round;
    }
}

// Lasting contacts go only to objects with a component that overrides the hook (own or
// inherited); every component type says so by itself.
class EnterOnly : public Component {
    SKYVANE_COMPONENT(EnterOnly)
public:
    // Overrides a different hook, so this type hears contacts begin but must not be taken for a
    // Stay listener.
    void OnTriggerEnter2D(Collider2D&) override {}
};
class ProbeHeir : public Probe {
    // Declares no hook itself; its Stay override comes from Probe, which is the inherited case.
    SKYVANE_COMPONENT(ProbeHeir)
};

TEST_F(PhysicsTest, LastingContactsReachOnlyTheirListeners) {
    // Asked of bare components with no game object, since the answer depends on the type alone.
    EXPECT_TRUE(Probe().ListensToTriggerStay());
    EXPECT_TRUE(ProbeHeir().ListensToTriggerStay());
    EXPECT_FALSE(EnterOnly().ListensToTriggerStay());
    EXPECT_FALSE(CircleCollider2D().ListensToTriggerStay());

    auto* a = Circle("A", {0, 0});
    GameObject* quiet = GameObject::Create("Q");
    quiet->AddComponent<EnterOnly>();
    quiet->AddComponent<CircleCollider2D>()->Radius = 0.5f;
    Step();
    EXPECT_TRUE(Same(Take(), {"A:Enter:Q"}));
    Step(2);
    EXPECT_TRUE(Same(Take(), {"A:Stay:Q", "A:Stay:Q"})) << "the listening side still hears them";
    a->gameObject().GetComponent<Probe>()->SetEnabled(false);
    quiet->AddComponent<Probe>(); // a listener joins the quiet object
    // The contact already exists, so the new listener starts with Stay and gets no late Enter. A
    // is still in contact but silent, because its Probe was just disabled.
    Step();
    EXPECT_TRUE(Same(Take(), {"Q:Stay:A"}));
}

TEST_F(PhysicsTest, LayerMatrixFiltersContacts) {
    const int enemy = Layers::ENEMY, projectile = Layers::NameToLayer("Projectile");
    auto* e = Circle("E", {0, 0});
    auto* p1 = Circle("P1", {0.3f, 0}, 0.1f);
    auto* p2 = Circle("P2", {0.35f, 0}, 0.1f);
    e->gameObject().Layer = enemy;
    p1->gameObject().Layer = projectile;
    p2->gameObject().Layer = projectile;
    Step();
    Take();
    Physics2D::IgnoreLayerCollision(enemy, projectile);
    // Asks with the arguments swapped, because ignoring a pair of layers has to hold in both
    // directions.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(projectile, enemy));
    // Nothing has moved: E reaches 0.5 and both small circles still lie inside it. The exits come
    // from the layer rule alone, while P1 and P2 share a layer that wasn't ignored and keep their
    // contact.
    Step();
    EXPECT_TRUE(
        Same(Take(), {"E:Exit:P1", "P1:Exit:E", "E:Exit:P2", "P2:Exit:E", "P1:Stay:P2", "P2:Stay:P1"}));
    Physics2D::IgnoreLayerCollision(enemy, projectile, false);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(enemy, projectile));
    Step();
    EXPECT_TRUE(
        Same(Take(), {"E:Enter:P1", "P1:Enter:E", "E:Enter:P2", "P2:Enter:E", "P1:Stay:P2", "P2:Stay:P1"}));
}

TEST_F(PhysicsTest, RaycastsHitNearestFirstOnTheMaskedLayers) {
    // Returns the collider so that a call can be chained, as with the disabled box below.
    auto onLayer = [](Collider2D* c, int layer) {
        c->gameObject().Layer = layer;
        return c;
    };
    // Made farthest first, so the order of hits cannot come from the order of making.
    onLayer(Build(E({{-1, 0}, {1, 0}}, {0, 8}), "Edge8"), Layers::ENEMY);
    onLayer(Build(C({0, 6}, 0.5f), "Circle6"), Layers::ENEMY);
    onLayer(Build(B({0, 4}), "Box4"), Layers::ENEMY);
    onLayer(Build(B({0, 2}, 45), "Turned2"), Layers::ENEMY);
    onLayer(Build(C({0, 3}, 0.5f), "Default3"), Layers::DEFAULT);
    // Would be the nearest hit, at distance 0.5, if disabled colliders were not left out.
    onLayer(Build(B({0, 1}), "Disabled1"), Layers::ENEMY)->SetEnabled(false);

    auto names = [](const std::vector<RaycastHit2D>& hits) {
        std::vector<std::string> out;
        for (auto& h : hits)
            out.push_back(h.Collider->gameObject().Name);
        return out;
    };
    const unsigned enemyMask = Layers::Mask("Enemy");
    auto hits = Physics2D::RaycastAll({0, 0}, {0, 1}, Physics2D::INFINITE_DISTANCE, enemyMask);
    EXPECT_EQ(names(hits), (std::vector<std::string>{"Turned2", "Box4", "Circle6", "Edge8"}));
    ASSERT_EQ(hits.size(), 4u);
    // A unit box turned 45 degrees has its lowest corner half a diagonal, 0.707, below its centre
    // at y = 2, so the ray meets it at about 1.293. The others follow as 4 - 0.5, 6 - 0.5 and 8.
    EXPECT_NEAR(hits[0].Distance, 2 - std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(hits[0].Point.y, 2 - std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(hits[1].Distance, 3.5f, 1e-5f);
    EXPECT_NEAR(hits[1].Normal.y, -1.0f, 1e-5f);
    EXPECT_NEAR(hits[2].Distance, 5.5f, 1e-5f);
    EXPECT_NEAR(hits[3].Distance, 8.0f, 1e-5f);

    // The direction has length 10 here instead of 1, and the nearest hit must still be the same.
    RaycastHit2D first = Physics2D::Raycast({0, 0}, {0, 10}, Physics2D::INFINITE_DISTANCE, enemyMask);
    ASSERT_TRUE(first);
    EXPECT_EQ(first.Collider->gameObject().Name, "Turned2");

    EXPECT_EQ(names(Physics2D::RaycastAll({0, 0}, {0, 1})),
              (std::vector<std::string>{"Turned2", "Default3", "Box4", "Circle6", "Edge8"}));
    // The limit of 3 lies between the turned box at about 1.29 and Box4 at 3.5, so just the first
    // is left.
    EXPECT_EQ(names(Physics2D::RaycastAll({0, 0}, {0, 1}, 3.0f, enemyMask)),
              (std::vector<std::string>{"Turned2"}));
    EXPECT_EQ(names(Physics2D::RaycastAll({0, 0}, {0, 1}, 20, Layers::Mask("Default"))),
              (std::vector<std::string>{"Default3"}));
    // Starting inside a collider hits it at once.
    auto inside = Physics2D::RaycastAll({0, 4}, {0, 1}, 20, enemyMask);
    EXPECT_EQ(names(inside), (std::vector<std::string>{"Box4", "Circle6", "Edge8"}));
    EXPECT_FLOAT_EQ(inside[0].Distance, 0.0f);
    // Shapes are taken as they are now, not as the last step left them.
    GameObject::Find("Circle6")->transform().SetPosition({5, 6, 0});
    // Starts just above Box4, whose top is at 4.5. No step has run since Circle6 was moved aside,
    // so finding it still on the ray would mean an outdated shape was used.
    EXPECT_EQ(names(Physics2D::RaycastAll({0, 4.6f}, {0, 1}, 20, enemyMask)),
              (std::vector<std::string>{"Edge8"}));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 20, enemyMask));
    // A zero direction has no line to follow and must count as a miss.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 20, enemyMask));

    // The buffer form: the same hits in the same order, whatever the buffer held before.
    std::vector<RaycastHit2D> buffer(7, RaycastHit2D{});
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {0, 1}, 20, Physics2D::ALL_LAYERS, buffer), 4u);
    EXPECT_EQ(names(buffer), (std::vector<std::string>{"Turned2", "Default3", "Box4", "Edge8"}));
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 20, enemyMask, buffer), 0u);
    EXPECT_TRUE(buffer.empty());
}

TEST_F(PhysicsTest, AuthoredFieldsAndCopies) {
    std::vector<ContentError> errors;
    // These components live on the stack with no game object, since reading a record just fills
    // their fields. All three reads share one error list, checked once at the end.
    BoxCollider2D box;
    ASSERT_TRUE(Content::ReadRecord(R"({"Offset": [1, 2], "Size": [3, 4]})", box, errors));
    EXPECT_EQ(box.Offset, glm::vec2(1, 2));
    EXPECT_EQ(box.Size, glm::vec2(3, 4));
    CircleCollider2D circle;
    ASSERT_TRUE(Content::ReadRecord(R"({"Radius": 2.5})", circle, errors));
    EXPECT_FLOAT_EQ(circle.Radius, 2.5f);
    EdgeCollider2D edge;
    ASSERT_TRUE(Content::ReadRecord(R"({"Points": [[0, 0], [1, 1], [2, 0]]})", edge, errors));
    EXPECT_EQ(edge.Points, (std::vector<glm::vec2>{{0, 0}, {1, 1}, {2, 0}}));
    EXPECT_TRUE(errors.empty());

    // A copy is a collider of its own: it meets its original and leaves on its own.
    auto* original = Circle("Ship", {0, 0});
    // The copy sits exactly on its original and carries a Probe of its own, so both sides report.
    // The count is already 2 before any step, which means a copied collider joins when it is
    // created.
    GameObject* copy = Instantiate(original->GetGameObject());
    EXPECT_EQ(physics->ColliderCount(), 2u);
    Step();
    EXPECT_TRUE(Same(Take(), {"Ship:Enter:Ship(Clone)", "Ship(Clone):Enter:Ship"}));
    copy->SetActive(false);
    EXPECT_TRUE(Same(Take(), {"Ship:Exit:Ship(Clone)"}));
    EXPECT_EQ(physics->ColliderCount(), 1u);
}

// Uses a bare test instead of the fixture, because the fixture installs the system before any
// collider can exist.
TEST(PhysicsInstall, CollidersEnabledBeforeTheSystemJoin) {
    World world;
    world.NewScene("Late");
    auto* a = GameObject::Create("A")->AddComponent<CircleCollider2D>();
    GameObject::Create("B")->AddComponent<CircleCollider2D>();
    EXPECT_FALSE(Physics2D::Raycast({0, -5}, {0, 1})) << "no system yet: nothing is hit";
    Physics2D& physics = Physics2D::Install(world);
    // Installing twice must return the system already there instead of a second one that would
    // count the colliders anew.
    EXPECT_EQ(&Physics2D::Install(world), &physics);
    EXPECT_EQ(physics.ColliderCount(), 2u);
    world.Step(1.0f / 60);
    EXPECT_EQ(physics.ContactCount(), 1u);
    // Both circles sit at the origin with the same default radius, so their distances tie. The
    // expected hit is A, the one created first.
    EXPECT_EQ(Physics2D::Raycast({0, -5}, {0, 1}).Collider->GetGameObject(), a->GetGameObject());
}

} // namespace
