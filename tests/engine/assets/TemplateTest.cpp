/*
 * Checks how JSON templates and scenes become objects with components. TestHolder is registered
 * with a set of named fields and handlers, and the fixture files or inline JSON refer to those
 * names. The tests follow the data from loading a template, through copying it into the world, to
 * loading a scene and calling handlers by name. Faults are gathered in DataErrors with file, path
 * and key, and the tests compare them as text. Roots are process-wide, so they are set before each
 * test and restored after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Files.h"
#include "engine/platform/TempDir.h"

using namespace engine;

namespace {
// Has one field for each kind of value the tests bind, plus members that record what its hook and
// handlers received.
class TestHolder : public Component {
  public:
    float speed = 0;
    int count = 0;
    std::string label;
    Ref<GameObject> tip;
    Ref<TestHolder> tipHolder;
    std::vector<Vector3> offsets;
    int clicks = 0;
    std::string lastArg;
    GameObject* lastSender = nullptr;
    // Set from Awake, so it tells two things: whether the hook ran, and whether references were
    // already bound when it did.
    bool sawTipInAwake = false;
    Color tint;

    void Awake() override { sawTipInAwake = tip.Alive(); }
    // The three handlers differ in what they take: nothing, the bound text, or the sender.
    void Click() { ++clicks; }
    void ClickWith(const std::string& a) { lastArg = a; }
    void ClickFrom(GameObject* s) { lastSender = s; }
};

struct TemplateTest : ::testing::Test {
    Runtime rt;
    // Runs once for the whole suite, before its first test. The strings are the names used in the
    // JSON and in handler bindings, so renaming one here breaks the data that uses it.
    static void SetUpTestSuite() {
        ComponentRegistry::Instance()
            .Add<TestHolder>("TestHolder")
            .Field("speed", &TestHolder::speed)
            .Field("count", &TestHolder::count)
            .Field("label", &TestHolder::label)
            .Field("tip", &TestHolder::tip)
            .Field("tipHolder", &TestHolder::tipHolder)
            .Field("offsets", &TestHolder::offsets)
            .Field("tint", &TestHolder::tint)
            .Handler("Click", &TestHolder::Click)
            .Handler("ClickWith", &TestHolder::ClickWith)
            .Handler("ClickFrom", &TestHolder::ClickFrom);
    }
    void SetUp() override { Resources::SetRoots({std::string(TW_FIXTURES_DIR) + "/assets"}); }
    void TearDown() override { Resources::SetRoots(Resources::DefaultRoots()); }
};
}  // namespace

// A template is a plain data object outside the world: its references point at its own child, but
// Awake has not run, so the flag is still false although tip is bound.
TEST_F(TemplateTest, TemplateFieldsAreBoundAndTemplatesNeverRunHooks) {
    GameObject* tpl = Resources::LoadPrefab("Prefab/knife");
    ASSERT_NE(tpl, nullptr);
    auto* h = tpl->GetComponent<TestHolder>();
    ASSERT_NE(h, nullptr);
    EXPECT_FLOAT_EQ(h->speed, 2.5f);
    EXPECT_EQ(h->count, 3);  // a float in an int field is truncated
    EXPECT_EQ(h->tip.Get(), tpl->Find("Tip"));
    EXPECT_EQ(h->tipHolder.Get(), tpl->Find("Tip")->GetComponent<TestHolder>());
    EXPECT_EQ(h->offsets, (std::vector<Vector3>{{1, 2, 0}, {3, 4, 5}}));
    EXPECT_EQ(tpl->tag, "Weapon");
    EXPECT_FALSE(h->sawTipInAwake);
    EXPECT_FALSE(tpl->InWorld());
    EXPECT_EQ(Resources::LoadPrefab("Prefab/knife"), tpl);  // cached
    EXPECT_EQ(Resources::LoadPrefab("Prefab/none"), nullptr);
    // A path that climbs out of the root gives null, as an absent item does.
    EXPECT_EQ(Resources::LoadPrefab("../outside"), nullptr);
}

// References must follow the copy. If they still pointed into the source, a's tip would be the
// template's child and b's would be a's.
TEST_F(TemplateTest, InstantiateRemapsReferencesInsideTheCopy) {
    GameObject* tpl = Resources::LoadPrefab("Prefab/knife");
    ASSERT_NE(tpl, nullptr);
    long before = Resources::InstantiateCount();
    GameObject& a = Resources::Instantiate(*tpl);
    GameObject& b = Resources::Instantiate(a);  // a live subtree copies too
    // Counts calls, not objects: both copies include a child, yet the count rises by 2.
    EXPECT_EQ(Resources::InstantiateCount(), before + 2);
    auto* ha = a.GetComponent<TestHolder>();
    auto* hb = b.GetComponent<TestHolder>();
    EXPECT_EQ(ha->tip.Get(), a.Find("Tip"));
    EXPECT_EQ(hb->tip.Get(), b.Find("Tip"));
    EXPECT_TRUE(ha->sawTipInAwake);  // fields are in place before created hooks
    EXPECT_FALSE(a.Find("Tip")->ActiveSelf());
    EXPECT_NEAR(a.transform.Position().y, -1.6f, 1e-6);
}

// Two degrees of fault: in "broken" the bad parts are reported and the rest still yields a
// template, while "malformed" cannot be parsed at all and gives null with a single fault.
TEST_F(TemplateTest, MalformedDataNamesFilePathAndKey) {
    DataErrors errors;
    EXPECT_NE(Resources::LoadPrefab("Prefab/broken", &errors), nullptr);
    std::vector<std::string> got;
    for (auto& e : errors.All()) got.push_back(e.path + " [" + e.key + "] " + e.message);
    // The root object's path is empty, so its fault starts with a space; components are addressed
    // by index, as in "/components/1".
    EXPECT_EQ(got, (std::vector<std::string>{
                       " [bogus] unknown key",
                       "/components/0 [type] unknown component type 'NoSuchType'",
                       // keys of one component come in name order
                       "/components/1 [nope] unknown field of TestHolder",
                       "/components/1 [speed] expected a number",
                   }));
    for (auto& e : errors.All()) EXPECT_NE(e.file.find("Prefab/broken.json"), std::string::npos);

    DataErrors parse;
    EXPECT_EQ(Resources::LoadPrefab("Prefab/malformed", &parse), nullptr);
    ASSERT_EQ(parse.All().size(), 1u);
    EXPECT_NE(parse.All()[0].message.find("malformed JSON"), std::string::npos);
}

// In "overflow" a number already fails in the parser, so there is no template. In "huge" the
// numbers parse but do not fit their fields, so each is a fault of its own and the template is
// still built.
TEST_F(TemplateTest, NumbersNoFieldCanHoldAreFaultsOfTheFile) {
    DataErrors parse;
    EXPECT_EQ(Resources::LoadPrefab("Prefab/overflow", &parse), nullptr);
    ASSERT_EQ(parse.All().size(), 1u);
    EXPECT_NE(parse.All()[0].message.find("malformed JSON"), std::string::npos);

    DataErrors errors;
    GameObject* tpl = Resources::LoadPrefab("Prefab/huge", &errors);
    ASSERT_NE(tpl, nullptr);
    std::vector<std::string> got;
    for (auto& e : errors.All()) got.push_back(e.path + " [" + e.key + "] " + e.message);
    EXPECT_EQ(got, (std::vector<std::string>{
                       " [pos] expected an array of 2 to 3 numbers",
                       " [scale] number out of range",
                       "/components/0 [count] number out of range",
                       "/components/0 [offsets] number out of range",
                       "/components/0 [speed] number out of range",
                       "/components/1 [count] number out of range",
                   }));
    std::vector<TestHolder*> holders;
    tpl->GetComponents(holders);
    ASSERT_EQ(holders.size(), 3u);
    // The third component holds values at the edge of what fits: the lowest 32-bit integer, and a
    // float close to the lowest finite one. Both must be accepted, and neither adds to the faults
    // above.
    EXPECT_EQ(holders[2]->count, -2147483648);
    EXPECT_FLOAT_EQ(holders[2]->speed, -3.4e38f);
}

TEST_F(TemplateTest, ColoursAndReferencesThatDoNotReadAreFaultsOfTheFile) {
    // rt is current: a path from the roots in a template read by itself is looked up in the
    // world (logged there, not the file's fault); without the world it is left unjudged.
    struct Case {
        const char* component;
        bool useWorld;
        std::vector<std::string> expected;
    };
    // Six or eight hex digits are good colours. The bad ones have the right length but contain an
    // "x" or a space, so checking the length is not enough. A relative reference is looked up
    // within the template, so its failure is a fault of the file, reported under the field's path
    // with an empty key.
    const Case cases[] = {
        {R"({"type": "TestHolder", "tint": "#ff8000"})", true, {}},
        {R"({"type": "TestHolder", "tint": "#ff8000c0"})", true, {}},
        {R"({"type": "TestHolder", "tint": "#0x0x0x"})",
         true,
         {"/components/0 [tint] bad hex colour"}},
        {R"({"type": "TestHolder", "tint": "#ff 000"})",
         true,
         {"/components/0 [tint] bad hex colour"}},
        {R"({"type": "TestHolder", "tip": "nowhere"})",
         true,
         {"/components/0/tip [] reference 'nowhere' not found"}},
        {R"({"type": "TestHolder", "tip": "/Nowhere"})", true, {}},
        {R"({"type": "TestHolder", "tip": "/Nowhere"})", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.component);
        DataErrors errors;
        TemplateReader reader(errors, c.useWorld);
        // Wraps the component in a template with a single object, which is why the expected paths
        // begin with "/components/0".
        auto j = nlohmann::json::parse(std::string(R"({"name": "a", "components": [)") +
                                       c.component + "]}");
        EXPECT_NE(reader.ReadTemplateJson(j, "t.json"), nullptr);
        std::vector<std::string> got;
        for (auto& e : errors.All()) got.push_back(e.path + " [" + e.key + "] " + e.message);
        EXPECT_EQ(got, c.expected);
    }
}

// Depth has to be limited before recursion can exhaust the stack. Each file gives one fault, with
// a null template or an empty scene as the result.
TEST_F(TemplateTest, FilesNestedThousandsDeepAreFaultsNotCrashes) {
    engine::testing::TempDir dir;
    ASSERT_TRUE(Files::MakeDirs(dir.File("Prefab")) && Files::MakeDirs(dir.File("Scenes")));
    std::string object = R"({"name":"leaf"})";
    // Builds from the inside out: each pass puts the previous text in as the only child, so the
    // leaf ends up 5000 levels down.
    for (int i = 0; i < 5000; ++i) object = R"({"name":"n","children":[)" + object + "]}";
    ASSERT_TRUE(Files::WriteAtomic(dir.File("Prefab/deep.json"), object));
    ASSERT_TRUE(
        Files::WriteAtomic(dir.File("Scenes/deep.json"), R"({"objects":[)" + object + "]}"));
    // Templates as deep as ours read as usual.
    std::string fine = R"({"name":"leaf"})";
    for (int i = 0; i < 20; ++i) fine = R"({"name":"n","children":[)" + fine + "]}";
    ASSERT_TRUE(Files::WriteAtomic(dir.File("Prefab/fine.json"), fine));
    // Replaces the fixture's roots for this test; TearDown puts the defaults back.
    Resources::SetRoots({dir.Path()});

    DataErrors errors;
    TemplateReader reader(errors);
    EXPECT_EQ(reader.ReadTemplate("Prefab/deep"), nullptr);
    EXPECT_TRUE(reader.ReadScene("Scenes/deep").empty());
    ASSERT_EQ(errors.All().size(), 2u);
    for (const auto& e : errors.All())
        EXPECT_NE(e.message.find("nests deeper than"), std::string::npos) << e.ToString();
    EXPECT_NE(reader.ReadTemplate("Prefab/fine"), nullptr);
    // Still the two faults from before, so the template of 20 levels added none.
    EXPECT_EQ(errors.All().size(), 2u);
}

// Manager and Canvas are separate roots, so the reference from one into the other can be bound
// only once both have been created.
TEST_F(TemplateTest, SceneIncludesAndCrossRootReferences) {
    ASSERT_TRUE(SceneLoader::Load(rt, "Main"));
    auto* manager = rt.Find("Manager")->GetComponent<TestHolder>();
    EXPECT_EQ(manager->tip.Get(), rt.Find("Canvas/Hud"));
    EXPECT_TRUE(manager->sawTipInAwake);  // every root exists before any created hook
    GameObject* menu = rt.Find("Canvas/Menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->ActiveSelf());
    auto* mh = menu->GetComponent<TestHolder>();
    EXPECT_EQ(mh->label, "menu");
    // A reference to a component is bound to the one on the object that its path names, here under
    // the menu's parent.
    EXPECT_EQ(mh->tipHolder.Get(), rt.Find("Canvas/Hud")->GetComponent<TestHolder>());
}

// Invoke finds a component on the target by type name and then the handler by its name, and
// returns false if there is no such handler. The same call serves all three forms: the text
// reaches ClickWith and the sender reaches ClickFrom.
TEST_F(TemplateTest, HandlersBindByNameWithSenderAndText) {
    auto& go = GameObject::Create("panel");
    auto& th = go.AddComponent<TestHolder>();  // added in code: no registered name needed
    auto& button = GameObject::Create("button");
    HandlerBinding click{Ref<GameObject>(go), "TestHolder", "Click", ""};
    HandlerBinding with{Ref<GameObject>(go), "TestHolder", "ClickWith", "rev3"};
    HandlerBinding from{Ref<GameObject>(go), "TestHolder", "ClickFrom", ""};
    HandlerBinding missing{Ref<GameObject>(go), "TestHolder", "Nope", ""};
    EXPECT_TRUE(click.Invoke(&button));
    EXPECT_TRUE(with.Invoke(&button));
    EXPECT_TRUE(from.Invoke(&button));
    EXPECT_FALSE(missing.Invoke(&button));
    EXPECT_EQ(th.clicks, 1);
    EXPECT_EQ(th.lastArg, "rev3");
    EXPECT_EQ(th.lastSender, &button);
    // The object now has two holders, one added in code and one through the registry. SendMessage
    // reports a single receiver, and the text is found on the registered one. The cast is valid
    // because the registry creates a TestHolder for this name.
    auto* named = static_cast<TestHolder*>(ComponentRegistry::Instance().AddTo(go, "TestHolder"));
    EXPECT_EQ(ComponentRegistry::Instance().SendMessage(go, "ClickWith", "x"), 1);
    EXPECT_EQ(named->lastArg, "x");
    rt.Destroy(&go);
    rt.Step(0.1);
    // Once the target has been destroyed and a step has run, the binding's reference is dead, and
    // Invoke must return false instead of calling into it.
    EXPECT_FALSE(click.Invoke(&button));
}
