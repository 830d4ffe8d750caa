#include "engine/ComponentRegistry.h"
#include "engine/FindObjects.h"
#include "engine/GameObject.h"
#include "engine/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Records the hooks it receives, in order, into a shared journal.
std::vector<std::string>* g_journal = nullptr;

// The two references serve the copying test: Buddy points at an object and Peer at a component,
// and both kinds have to be redirected.
class Recorder : public Component {
    SKYVANE_COMPONENT(Recorder)
public:
    std::string Label = "r";
    Ref<GameObject> Buddy;
    Ref<Recorder> Peer;
    void Visit(FieldVisitor& v) override {
        v.Field("Label", Label);
        v.Field("Buddy", Buddy);
        v.Field("Peer", Peer);
    }
    void Note(const char* hook) {
        // Without a journal the hook is dropped. The label is read at the moment of the call, so a
        // hook that runs before a label is assigned is noted under the default "r".
        if (g_journal) g_journal->push_back(Label + ":" + hook);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }
};
SKYVANE_REGISTER_COMPONENT(Recorder);

struct ObjectModelTest : ::testing::Test {
    World world;
    // Declared after world and therefore destroyed before it. TearDown clears g_journal so that
    // hooks fired while the world is destroyed do not write into a dead vector.
    std::vector<std::string> journal;
    void SetUp() override {
        world.NewScene("Test");
        g_journal = &journal;
    }
    void TearDown() override { g_journal = nullptr; }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i)
            world.Step(1.0f / 60.0f);
    }
    // The label is set after AddComponent, which has already run Awake and OnEnable if the object
    // is active. Those two entries thus read "r:Awake" and "r:OnEnable", not the given label.
    Recorder* Make(const std::string& label, Transform* parent = nullptr) {
        auto* g = GameObject::Create(label);
        if (parent) g->transform().SetParent(parent);
        auto* r = g->AddComponent<Recorder>();
        r->Label = label;
        return r;
    }
};

TEST_F(ObjectModelTest, HooksRunInFrameOrder) {
    auto* r = GameObject::Create("A")->AddComponent<Recorder>();
    // No Step has run yet: both hooks fire inside AddComponent. Start is held back until the first
    // frame, just before the first Update.
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    journal.clear();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Start", "r:Update", "r:LateUpdate"}));
    journal.clear();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Update", "r:LateUpdate"}));
    journal.clear();
    r->SetEnabled(false);
    Step();
    // A disabled component gets OnDisable once and then neither Update nor LateUpdate.
    EXPECT_EQ(journal, (std::vector<std::string>{"r:OnDisable"}));
}

TEST_F(ObjectModelTest, SetActivePropagatesToChildren) {
    Recorder* parent = Make("p");
    Make("c", &parent->transform());
    Step();
    journal.clear();
    parent->gameObject().SetActive(false);
    // The hooks run within the SetActive call, parent before child, and again in that order when
    // switched back on.
    EXPECT_EQ(journal, (std::vector<std::string>{"p:OnDisable", "c:OnDisable"}));
    journal.clear();
    Step();
    EXPECT_TRUE(journal.empty()) << "inactive objects get no Update";
    parent->gameObject().SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"p:OnEnable", "c:OnEnable"}));
}

TEST_F(ObjectModelTest, InactiveChildWakesOnlyWhenActivated) {
    Recorder* parent = Make("p");
    auto* child = GameObject::Create("c");
    child->SetActive(false);
    child->transform().SetParent(&parent->transform());
    // The object is already inactive, so adding the component does not wake it. That leaves time
    // to set the label, and the later entries read "c".
    auto* rc = child->AddComponent<Recorder>();
    rc->Label = "c";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "c:Awake"), 0);
    // The first activation catches up on Awake and then enables; the parent being active is needed
    // for this too.
    child->SetActive(true);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "c:Awake"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "c:OnEnable"), 1);
}

TEST_F(ObjectModelTest, DestroyIsDeferredAndRefsTestFalseAfter) {
    Recorder* parent = Make("p");
    Recorder* child = Make("c", &parent->transform());
    Ref<GameObject> pref(&parent->gameObject());
    Ref<Recorder> cref(child);
    Step();
    journal.clear();
    // Destroy just marks the object, so pref can still be followed here. The next Step carries it
    // out for the child as well, after which both references test false.
    Destroy(&parent->gameObject());
    EXPECT_TRUE(pref) << "still there until the end of the frame";
    EXPECT_TRUE(pref->IsDestroying());
    Step();
    EXPECT_FALSE(pref);
    EXPECT_FALSE(cref);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "c:OnDestroy"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "p:OnDisable"), 1);
    // A destroyed object is no longer updated nor found.
    EXPECT_EQ(GameObject::Find("p"), nullptr);
}

TEST_F(ObjectModelTest, RefSlotReuseDoesNotRevive) {
    auto* a = GameObject::Create("a");
    Ref<GameObject> ra(a);
    Destroy(a);
    Step();
    // New objects may take the freed slot; the old handle must still find nothing.
    for (int i = 0; i < 10; ++i)
        GameObject::Create("b");
    // A handle has to tell the present occupant of a slot from an earlier one. If it compared the
    // slot alone, ra would now find one of the new objects.
    EXPECT_FALSE(ra);
    EXPECT_EQ(ra.Get(), nullptr);
}

// Handles go into references only through the field visitors and BindFoundByName.
template <class R>
concept HandleSettable = requires(R& r) {
    r.SetHandle(Handle{});
};
// Checked by the compiler: the concept is true when outside code can call SetHandle, so making
// that method public would stop the build here.
static_assert(!HandleSettable<RefBase> && !HandleSettable<Ref<Recorder>>);

#ifndef NDEBUG
TEST_F(ObjectModelTest, ARefNamingAnotherTypeStopsInDebugBuilds) {
    GameObject* g = GameObject::Create("g");
    Ref<Recorder> wrong;
    BindFoundByName(wrong, g->GetTransform()); // found by a name that was not its own
    // EXPECT_DEATH runs the call in a child process, so the abort does not end the test program.
    // The text is a regular expression, and ".*" skips the namespace in front of Recorder.
    EXPECT_DEATH(wrong.Get(), "reference to .*Recorder names a engine::Transform");
    Ref<Recorder> right;
    BindFoundByName(right, g->AddComponent<Recorder>());
    EXPECT_NE(right.Get(), nullptr);
    // Binding null is allowed and empties the reference.
    BindFoundByName(right, nullptr);
    EXPECT_FALSE(right);
}
#endif

TEST_F(ObjectModelTest, InstantiateCopiesDeeplyAndRemapsInnerReferences) {
    Recorder* root = Make("root");
    Recorder* child = Make("child", &root->transform());
    Recorder* outside = Make("outside");
    // Buddy and Peer of the root point into the tree that is about to be copied, so the copy's own
    // must lead to its own child, not to the original.
    root->Buddy = &child->gameObject();
    root->Peer = child;
    child->Buddy = &outside->gameObject(); // points outside: stays
    child->transform().SetLocalPosition({1, 2, 0});
    journal.clear();

    // Only the object handed in gets "(Clone)" added to its name and, having no parent, becomes a
    // root; its children come along.
    GameObject* copy = Instantiate(&root->gameObject());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name, "root(Clone)");
    ASSERT_EQ(copy->transform().ChildCount(), 1u);
    GameObject* copyChild = copy->transform().GetChild(0)->GetGameObject();
    auto* rc = copy->GetComponent<Recorder>();
    EXPECT_EQ(rc->Buddy.Get(), copyChild);
    EXPECT_EQ(rc->Peer.Get(), copyChild->GetComponent<Recorder>());
    EXPECT_EQ(copyChild->GetComponent<Recorder>()->Buddy.Get(), &outside->gameObject());
    EXPECT_EQ(copyChild->transform().LocalPosition(), glm::vec3(1, 2, 0));
    // The originals woke as "r" and the journal was cleared, so these entries come from the copy.
    // That they carry the copied label shows that fields are filled in before Awake runs.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "root:Awake"), 1) << "the copy wakes once";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "child:Awake"), 1);
}

TEST_F(ObjectModelTest, TransformWorldAndLocalValues) {
    auto* parent = GameObject::Create("p");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 0, 90});
    parent->transform().SetLocalScale({2, 2, 1});
    auto* child = GameObject::Create("c");
    // With false the child keeps its local values and is moved by the parent's pose, instead of
    // keeping its place in the world.
    child->transform().SetParent(&parent->transform(), false);
    child->transform().SetLocalPosition({1, 0, 0});
    // Local (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees to (0, 2, 0) and shifted by the
    // parent to (10, 2, 0).
    glm::vec3 p = child->transform().Position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4) << "rotated 90 degrees counter-clockwise and scaled by 2";
    // Re-parenting keeps the world pose by default.
    child->transform().SetParent(nullptr);
    EXPECT_NEAR(child->transform().Position().y, 2, 1e-4);
    EXPECT_NEAR(child->transform().EulerAngles().z, 90, 1e-3);
}

TEST_F(ObjectModelTest, SiblingOrder) {
    auto* p = GameObject::Create("p");
    std::vector<GameObject*> kids;
    for (const char* n : {"a", "b", "c"}) {
        kids.push_back(GameObject::Create(n));
        kids.back()->transform().SetParent(&p->transform());
    }
    // Moving a to the end turns a, b, c into b, c, a.
    kids[0]->transform().SetAsLastSibling();
    EXPECT_EQ(p->transform().GetChild(0)->GetGameObject()->Name, "b");
    EXPECT_EQ(p->transform().GetChild(2)->GetGameObject()->Name, "a");
    EXPECT_EQ(kids[0]->transform().GetSiblingIndex(), 2);
    // kids still holds the creation order, so kids[2] is c, and the children now read c, b, a.
    kids[2]->transform().SetSiblingIndex(0);
    EXPECT_EQ(p->transform().GetChild(0)->GetGameObject()->Name, "c");
    EXPECT_EQ(p->transform().Find("b"), &kids[1]->transform());
}

TEST_F(ObjectModelTest, FindingObjectsAndComponents) {
    Recorder* p = Make("p");
    // The inner call runs first and makes mid under p; deep is then placed under mid.
    Make("deep", &Make("mid", &p->transform())->transform());
    EXPECT_NE(GameObject::Find("deep"), nullptr);
    EXPECT_NE(GameObject::Find("p/mid/deep"), nullptr);
    std::vector<Recorder*> all;
    p->gameObject().GetComponentsInChildren(all);
    // The search includes the object it starts from: p, mid and deep.
    EXPECT_EQ(all.size(), 3u);
    GameObject::Find("mid")->SetActive(false);
    EXPECT_EQ(GameObject::Find("deep"), nullptr) << "inactive objects are not found";
    all.clear();
    // The second argument includes inactive objects, so the count is still 3 although mid and deep
    // are switched off.
    p->gameObject().GetComponentsInChildren(all, true);
    EXPECT_EQ(all.size(), 3u);
    EXPECT_EQ(FindObjectOfType<Recorder>(), p);
    all.clear();
    FindObjectsOfType(all);
    EXPECT_EQ(all.size(), 1u) << "mid is switched off, and deep with it";
}

TEST_F(ObjectModelTest, PersistentObjectsSurviveSceneChange) {
    Recorder* keep = Make("keep");
    Recorder* drop = Make("drop");
    DontDestroyOnLoad(&keep->gameObject());
    Ref<Recorder> rk(keep), rd(drop);
    // The open scene and its objects are replaced here; keep was taken out of that scene
    // beforehand, and drop goes with it.
    world.NewScene("Next");
    Step();
    EXPECT_TRUE(rk);
    EXPECT_FALSE(rd);
    EXPECT_EQ(world.ActiveScene().Name(), "Next");
    EXPECT_NE(GameObject::Find("keep"), nullptr);
}

TEST_F(ObjectModelTest, ApplicationEventsReachActiveComponents) {
    Make("a");
    Recorder* off = Make("off");
    off->gameObject().SetActive(false);
    journal.clear();
    world.SendApplicationPause(true);
    // The world remembers the paused state and passes on changes, not calls. Quit is likewise sent
    // once, and the inactive object hears none of it.
    world.SendApplicationPause(true); // repeated: delivered once
    world.SendApplicationPause(false);
    world.SendApplicationQuit();
    world.SendApplicationQuit();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Pause", "a:Resume", "a:Quit"}));
}

// Creates an object from inside Update, while the world is going through its components. Done
// limits it to one object however many frames are stepped.
class Spawner : public Component {
    SKYVANE_COMPONENT(Spawner)
public:
    bool Done = false;
    void Update() override {
        if (Done) return;
        Done = true;
        auto* r = GameObject::Create("late")->AddComponent<Recorder>();
        r->Label = "late";
    }
};

TEST_F(ObjectModelTest, ObjectMadeDuringUpdateStartsNextFrame) {
    GameObject::Create("s")->AddComponent<Spawner>();
    Step();
    // The new component must not join the Update pass it was created in. Its Start and first
    // Update come together in the second Step.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late:Update"), 0);
    Step();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late:Start"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late:Update"), 1);
}

} // namespace
