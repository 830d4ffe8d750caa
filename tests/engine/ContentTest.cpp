/*
 * Checks how JSON files under a content root become prefabs, data assets and scenes, and how
 * broken ones are reported. ContentTest points the process-wide root at a temporary folder and
 * opens a scene in a new World, so a test first writes its files there and then loads them by a
 * path without extension. A failed load gives null or false and leaves its reason in the captured
 * log, so the tests look at both. Turret, Stats and Table supply the fields that the files fill
 * in. The last test works outside the fixture and validates whatever lies under the usual root.
 */
#include "engine/Content.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/World.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

enum class Mood { CALM = 0, ANGRY = 1 };
} // namespace
// The names stand in the order of the enumerators. Content files spell the value as text, so
// "ANGRY" loads as Mood::ANGRY and a name not listed here, such as "SAD", is refused.
SKYVANE_ENUM_NAMES(Mood, "CALM", "ANGRY");

namespace {

// Held by value in Turret and in the rows of Table, which makes it the test case for nested error
// paths such as Info.Hp and Rows[0].
struct Stats {
    int Hp = 1;
    std::vector<float> Rates;
    void Visit(FieldVisitor& v) {
        v.Field("Hp", Hp);
        v.Field("Rates", Rates);
    }
};

// Gathers the kinds of field a component file can hold: number, enum, nested struct, colour,
// references inside the same object tree, a reference to another prefab file, and a list. The list
// is a std::vector<bool> because its elements are proxies, not real bool references, so a visitor
// has to treat it specially.
class Turret : public Component {
    SKYVANE_COMPONENT(Turret)
public:
    float Speed = 1.0f;
    Mood Temper = Mood::CALM;
    Stats Info;
    glm::vec4 Tint{1.0f};
    Ref<Transform> Muzzle;
    Ref<Turret> Twin;
    AssetRef<GameObject> Bullet;
    std::vector<bool> Flags;
    // The strings given here are the JSON keys. A key in the file that matches none of them fails
    // the load, which is what the misspelt "Sped" relies on.
    void Visit(FieldVisitor& v) override {
        v.Field("Speed", Speed);
        v.Field("Temper", Temper);
        v.Field("Info", Info);
        v.Field("Tint", Tint);
        v.Field("Muzzle", Muzzle);
        v.Field("Twin", Twin);
        v.Field("Bullet", Bullet);
        v.Field("Flags", Flags);
    }
};
SKYVANE_REGISTER_COMPONENT(Turret);

struct Table {
    std::string Title;
    std::vector<Stats> Rows;
    void Visit(FieldVisitor& v) {
        v.Field("Title", Title);
        v.Field("Rows", Rows);
    }
};
// The type name is what the "$type" entry of a data file has to match before LoadData<Table>
// accepts the file.
SKYVANE_DATA_ASSET(Table);

class ContentTest : public ::testing::Test {
protected:
    fs::path dir;
    fs::path oldRoot;
    std::string log;
    std::unique_ptr<World> world;

    void SetUp() override {
        // The process id and the test name keep test processes that run side by side out of one
        // another's folders. The folder is emptied first, since a crashed run may have left one
        // under the same name.
        dir = fs::temp_directory_path() / ("skyvane-content-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The content root is static state shared by the whole process, so the old value is kept
        // for TearDown to put back.
        oldRoot = Content::Root();
        Content::SetRoot(dir);
        world = std::make_unique<World>();
        world->NewScene("T");
        Log::SetCapture(&log);
    }
    void TearDown() override {
        // Capture ends first, because log is a member of this fixture and must not be written to
        // once the fixture is gone. The world then goes while the root is still the test folder,
        // and the folder is deleted last.
        Log::SetCapture(nullptr);
        world.reset();
        Content::SetRoot(oldRoot);
        fs::remove_all(dir);
    }
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((dir / path).parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the text is on disk before a test loads it.
        std::ofstream(dir / path) << text;
    }
};

TEST_F(ContentTest, TemplateFieldsReferencesAndCopies) {
    Write("Prefabs/Bullet.json", R"({"name": "Bullet", "tag": "Projectile"})");
    // Muzzle is a path that starts below the template root, so "Gun/Tip" leaves out "Turret".
    // Bullet instead names another content file, which is why that file is written first.
    Write("Prefabs/Turret.json", R"({
        "name": "Turret", "tag": "Enemy", "layer": "Enemy", "position": [1, 2], "rotation": 90,
        "components": [{"type": "Turret", "Speed": 2.5, "Temper": "ANGRY", "Info": {"Hp": 7, "Rates": [0.5, 1]},
                        "Tint": "#FF000080", "Muzzle": "Gun/Tip", "Twin": "", "Bullet": "Prefabs/Bullet",
                        "Flags": [true, false]}],
        "children": [{"name": "Gun", "children": [{"name": "Tip", "position": [0, 1, 0]}]}]
    })");
    GameObject* tpl = Content::LoadPrefab("Prefabs/Turret");
    ASSERT_NE(tpl, nullptr) << log;
    EXPECT_TRUE(tpl->IsTemplate());
    auto* t = tpl->GetComponent<Turret>();
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->Speed, 2.5f);
    EXPECT_EQ(t->Temper, Mood::ANGRY);
    EXPECT_EQ(t->Info.Hp, 7);
    EXPECT_EQ(t->Info.Rates.size(), 2u);
    // The last two hex digits of "#FF000080" are the alpha: 0x80 is 128, and 128 / 255 is about
    // 0.502.
    EXPECT_NEAR(t->Tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(t->Flags, (std::vector<bool>{true, false}));
    EXPECT_EQ(tpl->Layer, Layers::ENEMY);
    EXPECT_EQ(t->Muzzle.Get(), tpl->transform().Find("Gun/Tip"));
    EXPECT_EQ(t->Twin.Get(), t) << "\"\" names the template root";
    ASSERT_NE(t->Bullet.Get(), nullptr);
    EXPECT_EQ(t->Bullet->Tag, "Projectile");
    EXPECT_EQ(Content::LoadPrefab("Prefabs/Turret"), tpl) << "loaded once";

    // A plain copy of Muzzle would still point at the template's own Tip. Instantiate has to
    // redirect references that lie inside the copied tree, and the copy must no longer count as a
    // template.
    GameObject* copy = Instantiate(tpl);
    auto* ct = copy->GetComponent<Turret>();
    EXPECT_EQ(ct->Muzzle.Get(), copy->transform().Find("Gun/Tip")) << "points into the copy";
    EXPECT_FALSE(copy->IsTemplate());
    // A single number for "rotation" is an angle in degrees about the z axis.
    EXPECT_NEAR(copy->transform().EulerAngles().z, 90, 1e-3);
}

TEST_F(ContentTest, ErrorsNameFileLineAndField) {
    // Each text holds one fault, and Expect is a piece of the message it must cause. In the
    // malformed case the closing brace stands on the fourth line of the text while the array is
    // still open, hence ":4:".
    struct Case {
        const char* Text;
        const char* Expect;
    } cases[] = {
        {R"({"name": "X", "components": [{"type": "Turret", "Sped": 1}]})", "unknown field 'Sped'"},
        {R"({"name": "X", "components": [{"type": "Nope"}]})", "unknown component 'Nope'"},
        {R"({"name": "X", "components": [{"type": "Turret", "Muzzle": "Missing"}]})",
         "unresolved reference 'Missing'"},
        {R"({"name": "X", "components": [{"type": "Turret", "Bullet": "Prefabs/None"}]})",
         "unresolved reference 'Prefabs/None'"},
        {R"({"name": "X", "components": [{"type": "Turret", "Speed": "fast"}]})", "expected a number"},
        {R"({"name": "X", "components": [{"type": "Turret", "Temper": "SAD"}]})", "unknown value 'SAD'"},
        {"{\n\"name\": \"X\",\n\"components\": [\n}", ":4: malformed JSON"},
        {R"({"name": "X", "colour": 1})", "unknown field 'colour'"},
    };
    int i = 0;
    for (auto& c : cases) {
        // The cases use Bad0 to Bad7, a new path each time, so that a result remembered for one
        // path cannot answer for the next. The log is cleared as well, so a message from an
        // earlier case cannot satisfy a later one.
        std::string path = "Prefabs/Bad" + std::to_string(i++);
        Write(path + ".json", c.Text);
        log.clear();
        EXPECT_EQ(Content::LoadPrefab(path), nullptr) << c.Text;
        EXPECT_NE(log.find(c.Expect), std::string::npos) << log;
        EXPECT_NE(log.find((dir / (path + ".json")).string()), std::string::npos)
            << "names the file: " << log;
    }
    // With no file to point at, the message has to carry the path that was asked for.
    log.clear();
    EXPECT_EQ(Content::LoadPrefab("Prefabs/DoesNotExist"), nullptr);
    EXPECT_NE(log.find("Prefabs/DoesNotExist"), std::string::npos);
}

TEST_F(ContentTest, FieldPathNamesTheComponentAndField) {
    Write("Prefabs/Bad.json", R"({"name": "X", "components": [{"type": "Turret", "Info": {"Hp": "many"}}]})");
    EXPECT_EQ(Content::LoadPrefab("Prefabs/Bad"), nullptr);
    // The path reads from the outside in: the index in the components list, the component type in
    // brackets, then the field names down to the value that failed.
    EXPECT_NE(log.find("components[0](Turret).Info.Hp: expected a whole number"), std::string::npos) << log;
}

TEST_F(ContentTest, PathsCannotLeaveTheContentFolder) {
    // This file really is created, one level above the root, so the empty result below comes from
    // the path being refused and not from a file that is absent.
    Write("../outside.json", R"({"name": "X"})");
    EXPECT_TRUE(Content::Find("../outside", {".json"}).empty());
    EXPECT_TRUE(Content::Find("/etc/passwd", {""}).empty());
}

TEST_F(ContentTest, DataAssetsLoadOnceAndCheckTheirType) {
    Write("Data/T.json",
          R"({"$type": "Table", "Title": "hi", "Rows": [{"Hp": 3}, {"Hp": 4, "Rates": [1]}]})");
    const Table* t = Content::LoadData<Table>("Data/T");
    ASSERT_NE(t, nullptr) << log;
    EXPECT_EQ(t->Title, "hi");
    ASSERT_EQ(t->Rows.size(), 2u);
    EXPECT_EQ(t->Rows[1].Hp, 4);
    // The same pointer comes back, so callers share one loaded asset; this is also why LoadData
    // hands it out as const.
    EXPECT_EQ(Content::LoadData<Table>("Data/T"), t);
    // Title is a valid field of Table, so the mismatch of "$type" alone has to stop this load.
    Write("Data/W.json", R"({"$type": "Other", "Title": "x"})");
    EXPECT_EQ(Content::LoadData<Table>("Data/W"), nullptr);
    EXPECT_NE(log.find("expected Table"), std::string::npos);
}

TEST_F(ContentTest, SceneLoadReplacesOpenSceneAndKeepsItOnFailure) {
    Write("Prefabs/Bullet.json", R"({"name": "Bullet"})");
    // In a scene a reference path starts with the name of a root object, hence "Boss/Arm", whereas
    // a prefab's path starts below its root. The second object is a prefab instance whose name and
    // position replace those of the file.
    Write("Scenes/Level.json", R"({"objects": [
        {"name": "Boss", "components": [{"type": "Turret", "Muzzle": "Boss/Arm"}], "children": [{"name": "Arm"}]},
        {"prefab": "Prefabs/Bullet", "name": "Shot", "position": [0, 3]}
    ]})");
    Write("Scenes/Broken.json", R"({"objects": [{"components": [{"type": "Nope"}]}]})");
    auto* keep = GameObject::Create("Keeper");
    // Keeper is exempt from the scene change; Old, made in the same scene without this call, has
    // to vanish with it.
    DontDestroyOnLoad(keep);
    GameObject::Create("Old");

    auto op = world->LoadSceneAsync("Level");
    EXPECT_FALSE(op->IsDone) << "loads in the background";
    // The request changes nothing by itself. The switch takes place inside a Step, and one is
    // enough here.
    world->Step(1.0f / 60);
    EXPECT_TRUE(op->IsDone);
    EXPECT_FALSE(op->Failed);
    EXPECT_EQ(world->ActiveScene().Name(), "Level");
    EXPECT_EQ(GameObject::Find("Old"), nullptr);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    GameObject* boss = GameObject::Find("Boss");
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->GetComponent<Turret>()->Muzzle.Get(), boss->transform().Find("Arm"));
    GameObject* shot = GameObject::Find("Shot");
    ASSERT_NE(shot, nullptr);
    EXPECT_FLOAT_EQ(shot->transform().Position().y, 3.0f);

    // The unknown component makes the load fail, and it must do so before the open scene is torn
    // down: Boss from Level has to be there afterwards.
    EXPECT_FALSE(world->LoadScene("Broken"));
    EXPECT_EQ(world->ActiveScene().Name(), "Level") << "a broken scene leaves the game where it was";
    EXPECT_NE(GameObject::Find("Boss"), nullptr);
    EXPECT_FALSE(world->LoadScene("Missing"));
}

TEST_F(ContentTest, NewerSceneRequestOvertakesOlder) {
    Write("Scenes/A.json", R"({"objects": [{"name": "InA"}]})");
    Write("Scenes/B.json", R"({"objects": [{"name": "InB"}]})");
    auto a = world->LoadSceneAsync("A");
    auto b = world->LoadSceneAsync("B");
    // The older request is finished as failed as soon as the newer one is made, before any Step,
    // so code waiting on it is not left hanging.
    EXPECT_TRUE(a->IsDone);
    EXPECT_TRUE(a->Failed);
    world->Step(1.0f / 60);
    EXPECT_TRUE(b->IsDone);
    EXPECT_EQ(world->ActiveScene().Name(), "B");
}

TEST_F(ContentTest, ACancelledSceneLoadLeavesTheOpenScene) {
    Write("Scenes/A.json", R"({"objects": [{"name": "InA"}]})");
    EXPECT_FALSE(world->CancelSceneLoad()) << "nothing asked for";
    auto a = world->LoadSceneAsync("A");
    // The result tells whether a load was pending: false above, true here. The operation is then
    // marked done and failed at once, and the Step below must not bring scene A in after all.
    EXPECT_TRUE(world->CancelSceneLoad());
    EXPECT_TRUE(a->IsDone);
    EXPECT_TRUE(a->Failed);
    world->Step(1.0f / 60);
    EXPECT_EQ(world->ActiveScene().Name(), "T");
    EXPECT_EQ(GameObject::Find("InA"), nullptr);
}

// Deferred, a template a field names is only looked for when the scene is read and built when
// first used; a missing one still fails the read, a broken one shows (null, logged) on use.
TEST_F(ContentTest, DeferredTemplatesAreBuiltOnFirstUse) {
    Write("Prefabs/Bullet.json", R"({"name": "Bullet", "tag": "Projectile"})");
    Write("Prefabs/Broken.json", R"({"name": "Broken", "components": [{"type": "Nope"}]})");
    // Builds a scene with a single Gun whose Turret names the given bullet prefab, so the three
    // scenes differ in that one reference.
    auto scene = [&](const char* name, const char* bullet) {
        Write(std::string("Scenes/") + name + ".json",
              std::string(R"({"objects": [{"name": "Gun", "components": [{"type": "Turret", "Bullet": ")") +
                  bullet + R"("}]}]})");
    };
    scene("Good", "Prefabs/Bullet");
    scene("Missing", "Prefabs/Nothing");
    scene("Bad", "Prefabs/Broken");
    const bool saved = Content::DefersTemplates();
    // The defer setting is static and outlives the test. A destructor puts it back even when a
    // failing ASSERT returns from the test early.
    struct Restore {
        bool Saved;
        ~Restore() { Content::SetDeferTemplates(Saved); }
    } restore{saved};
    // Templates that have been built live as root objects in a scene of their own, so the number
    // of roots there shows how many exist.
    auto templates = [&] { return world->TemplateScene().Roots().size(); };

    Content::SetDeferTemplates(true);
    ASSERT_TRUE(world->LoadScene("Good")) << log;
    EXPECT_EQ(templates(), 0u) << "nothing built yet";
    // Get() is the first use and builds the template, so the count goes from 0 to 1.
    GameObject* bullet = GameObject::Find("Gun")->GetComponent<Turret>()->Bullet.Get();
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->Tag, "Projectile");
    EXPECT_EQ(templates(), 1u);
    log.clear();
    EXPECT_FALSE(world->LoadScene("Missing"));
    EXPECT_NE(log.find("Prefabs/Nothing"), std::string::npos) << log;
    // Broken.json exists, and deferred loading looks no further than that, so the scene opens. The
    // fault surfaces at the Get() below, as null and a logged "Nope".
    ASSERT_TRUE(world->LoadScene("Bad"));
    log.clear();
    EXPECT_EQ(GameObject::Find("Gun")->GetComponent<Turret>()->Bullet.Get(), nullptr);
    EXPECT_NE(log.find("Nope"), std::string::npos) << log;

    // The second half starts afresh: with the cache empty and a new World, the template count
    // begins at zero and Bullet has to be built again, this time together with the scene.
    Content::ClearCache();
    Content::SetDeferTemplates(false);
    world = std::make_unique<World>();
    world->NewScene("T");
    ASSERT_TRUE(world->LoadScene("Good")) << log;
    EXPECT_EQ(templates(), 1u) << "built with the scene";
    // Without deferral the broken template is built during the load, so the scene that opened
    // above is now refused.
    EXPECT_FALSE(world->LoadScene("Bad"));
}

TEST_F(ContentTest, ValidatorReportsEveryBrokenFile) {
    Write("Prefabs/Good.json", R"({"name": "Good"})");
    Write("Prefabs/Bad.json", R"({"name": "Bad", "components": [{"type": "Turret", "Nope": 1}]})");
    Write("Scenes/S.json", R"({"objects": [{"prefab": "Prefabs/Missing"}]})");
    Write("Data/D.json", R"({"$type": "Table", "Rows": [{"Hq": 1}]})");
    Write("Sprites/Dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"></svg>)");
    // Holds one "%s" where the sprite path goes. withSprite swaps it in by position, so it is not
    // used as a printf format.
    const char* skeleton = R"({"bones": [{"name": "root"}], "slots": [{"name": "body", "bone": "root"}],
                               "skins": {"default": {"body": {"body": {"sprite": "%s"}}}}})";
    auto withSprite = [&](const char* sprite) {
        std::string text = skeleton;
        // replace() returns a reference to the local text, but the lambda's deduced return type is
        // a plain std::string, so the caller receives a copy.
        return text.replace(text.find("%s"), 2, sprite);
    };
    Write("Skeletons/Good.json", withSprite("Sprites/Dot"));
    Write("Skeletons/NoSprite.json", withSprite("Sprites/Gone"));
    // This is well-formed JSON; the fault is that arm names a parent bone, leg, that the list does
    // not contain. The next file fails earlier, at the JSON itself.
    Write("Skeletons/Broken.json", R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "leg"}]})");
    Write("Skeletons/NotJson.json", R"({"bones": [)");
    std::vector<ContentError> errors;
    Content::ValidateAll(errors);
    std::string all;
    for (auto& e : errors)
        all += e.ToString() + "\n";
    EXPECT_NE(all.find("Bad.json: components[0](Turret): unknown field 'Nope'"), std::string::npos) << all;
    EXPECT_NE(all.find("S.json: objects[0].prefab: unresolved reference 'Prefabs/Missing'"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("D.json: Rows[0]: unknown field 'Hq'"), std::string::npos) << all;
    EXPECT_NE(all.find("NoSprite.json: skins.default.body.body.sprite: unresolved reference 'Sprites/Gone'"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("Broken.json: not a valid skeleton"), std::string::npos) << all;
    EXPECT_NE(all.find("NotJson.json"), std::string::npos) << all;
    // This one search covers both Prefabs/Good.json and Skeletons/Good.json, so neither may be
    // reported.
    EXPECT_EQ(all.find("Good.json"), std::string::npos) << all;
}

// Every shipped content file loads: templates, scenes, data assets and skeletons.
TEST(ShippedContent, EveryFileLoadsCleanly) {
    // No fixture is used, so the root is the ordinary one, which ContentTest restores after each
    // of its tests. Loading needs a World with an open scene.
    World world;
    world.NewScene("Validate");
    std::vector<ContentError> errors;
    Content::ValidateAll(errors);
    std::string all;
    for (auto& e : errors)
        all += e.ToString() + "\n";
    EXPECT_TRUE(errors.empty()) << all;
}

} // namespace
