/*
 * Builds scene objects from JSON templates and checks the trees, references, outlines and fault
 * texts that result. The tests write templates into a temporary folder, and the builder reads them
 * through a store, merges bases and nested templates, and creates the objects in the fixture's
 * scene. Watcher logs its life cycle calls in a list shared by all instances, which shows when
 * components wake. Since the store keeps what it has read, tests that rewrite a file under the
 * same name clear the store first.
 */
#include "engine/assets/template_builder.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/template_outline.h"
#include "engine/assets/test_components.h"
#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace {

using testing_support::Clicker;
using testing_support::FastMover;
using testing_support::Mover;
using testing_support::Paint;
using testing_support::Watcher;

class TemplateBuilderTest : public testing_support::EngineTest {
protected:
    // The members are set up in the order of their declaration: folder, store, then builder. The
    // Watcher log outlives a single test, so it is emptied here, or calls of an earlier test would
    // be counted in the next.
    TemplateBuilderTest() : store_(content_.Root()), builder_(store_, testing_support::TestRegistry()) {
        testing_support::AddPictureLoader(store_);
        Watcher::Calls().clear();
    }

    /// The message of the fault that building the template gives, or "" when it builds.
    std::string FaultOf(const std::string& path) {
        // Taken before the build, so that the handler can show that a failed build took back the
        // objects it had begun.
        const std::size_t roots = scene_->RootCount();
        try {
            builder_.Instantiate(path, *scene_);
        } catch (const engine::ContentError& error) {
            EXPECT_EQ(scene_->RootCount(), roots) << "a failed build left objects behind";
            return error.what();
        }
        return "";
    }

    // The store takes its root from this folder and the builder is given the store, so the three
    // must stay in this order.
    testing_support::ContentFolder content_;
    engine::AssetStore store_;
    engine::TemplateBuilder builder_;
};

TEST_F(TemplateBuilderTest, BuildsTheTreeAndCreatesItInTheCreatingCall) {
    // Paths such as Body/Arm start at the template's root, and a part after # names a component on
    // the object found. The root refers to children that are written further down in the file, so
    // references can be resolved only once the whole tree stands.
    content_.Write("templates/yard/doll.json", R"({
        "tag": "Player", "layer": 3, "position": [1, 2], "rotation": 90, "scale": [2, 2],
        "components": [{"type": "Mover", "speed": 2.5, "target": "Body/Arm", "partner": "Body#Mover"},
                       {"type": "Watcher", "watched": "Body/Arm"}],
        "children": [
            {"name": "Body", "components": [{"type": "Mover", "speed": 1}],
             "children": [{"name": "Arm", "position": [0, 1]}, {"name": "Leg", "active": false}]},
            {"name": "Shadow"}
        ]})");
    engine::SceneObject& doll = builder_.Instantiate("templates/yard/doll.json", *scene_);

    // The file gives no name, so the root is named after the file, without folder and extension.
    EXPECT_EQ(doll.Name(), "doll");
    EXPECT_EQ(doll.Tag(), "Player");
    EXPECT_EQ(doll.Layer(), 3);
    EXPECT_EQ(doll.LocalPosition(), glm::vec2(1, 2));
    ASSERT_EQ(doll.ChildCount(), 2u);
    EXPECT_EQ(doll.Child(0).Name(), "Body");
    EXPECT_EQ(doll.Child(1).Name(), "Shadow");
    // Find reaches an inactive object too.
    EXPECT_FALSE(doll.Find("Body/Leg")->ActiveSelf());
    auto* mover = doll.GetComponent<Mover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_FLOAT_EQ(mover->speed, 2.5f);
    EXPECT_EQ(mover->target.Get(), doll.Find("Body/Arm"));
    EXPECT_EQ(mover->partner.Get(), doll.Find("Body")->GetComponent<Mover>());
    // Arm sits at (0, 1) under a body at the root's origin, turned 90 degrees and doubled.
    EXPECT_NEAR(doll.Find("Body/Arm")->Position().x, -1, 1e-5);
    // Arm's (0, 1) doubled is (0, 2); a quarter turn counterclockwise makes it (-2, 0); added to
    // the root's (1, 2) that is (-1, 2).
    EXPECT_NEAR(doll.Find("Body/Arm")->Position().y, 2, 1e-5);
    // References are in place before the components are created, inside the call; start comes later.
    EXPECT_EQ(Watcher::Calls(), (std::vector<std::string>{"create with Arm", "enable"}));
    // Start is not part of the creating call; it runs with the next frame.
    Frame();
    EXPECT_EQ(Watcher::Calls().back(), "start");
}

TEST_F(TemplateBuilderTest, PlacesTheInstanceUnderItsParentAtAWorldPosition) {
    content_.Write("templates/box.json", R"({"position": [5, 5], "components": [{"type": "Watcher"}]})");
    engine::SceneObject& holder = scene_->CreateObject("Holder");
    holder.SetLocalPosition({10, 0});
    engine::SceneObject& hidden = scene_->CreateObject("Hidden");
    hidden.SetActive(false);

    // The given position is in world space and replaces the one in the file. Under a holder at
    // (10, 0), the world position (3, 4) means a local position of (-7, 4).
    engine::SceneObject& placed = builder_.Instantiate("templates/box.json", holder, glm::vec2(3, 4));
    EXPECT_EQ(placed.Parent(), &holder);
    EXPECT_EQ(holder.ChildCount(), 1u);
    EXPECT_EQ(placed.Position(), glm::vec2(3, 4));
    // Without a given position the file's (5, 5) holds, and it is local to the parent.
    EXPECT_EQ(builder_.Instantiate("templates/box.json", holder).LocalPosition(), glm::vec2(5, 5));

    // The two instances above have logged their own calls, which would hide whether the next one
    // stays quiet.
    Watcher::Calls().clear();
    engine::SceneObject& waiting = builder_.Instantiate("templates/box.json", hidden);
    EXPECT_TRUE(Watcher::Calls().empty()) << "a hidden parent keeps the instance asleep";
    // Waking happens inside SetActive: the calls are expected right after it, with no frame
    // between.
    hidden.SetActive(true);
    EXPECT_TRUE(waiting.ActiveInHierarchy());
    EXPECT_EQ(Watcher::Calls(), (std::vector<std::string>{"create", "enable"}));
}

TEST_F(TemplateBuilderTest, APreparedInstanceIsSetUpBeforeAnyComponentWakes) {
    // The watched path "." is the root itself, so the log shows which name the root had when the
    // component was created.
    content_.Write("templates/box.json", R"({"components": [{"type": "Watcher", "watched": "."}]})");
    const auto box = builder_.Load("templates/box.json");
    // The callback runs between building and waking: the tree stands at its position but is
    // inactive, so changes made here are seen by the components when they are created.
    engine::SceneObject& prepared = builder_.Instantiate(*box, *scene_, glm::vec2(1, 1), [](engine::SceneObject& root) {
        EXPECT_TRUE(Watcher::Calls().empty());
        EXPECT_FALSE(root.ActiveInHierarchy());
        EXPECT_EQ(root.Position(), glm::vec2(1, 1));
        root.SetName("Prepared");
    });
    EXPECT_EQ(Watcher::Calls(), (std::vector<std::string>{"create with Prepared", "enable"}));
    EXPECT_EQ(prepared.Parent(), nullptr);

    // A prepare that throws leaves nothing behind, and nothing woke.
    Frame();
    // The frame just run lets the first instance log its start. Without it, that late call would
    // land in the emptied log and look like a call of the abandoned instance.
    Watcher::Calls().clear();
    const std::size_t roots = scene_->RootCount();
    EXPECT_THROW(builder_.Instantiate(*box, *scene_, {},
                                      [](engine::SceneObject&) { throw engine::ContentError("not this one"); }),
                 engine::ContentError);
    // Gives an abandoned instance the chance to start late, which the two checks below would
    // notice.
    Frame();
    EXPECT_EQ(scene_->RootCount(), roots);
    EXPECT_TRUE(Watcher::Calls().empty());
}

TEST_F(TemplateBuilderTest, ABaseGivesItsTreeAndTheFileItsOverrides) {
    // Lays out the base for the merge: components are matched by type and children by name, and
    // what the overriding file leaves out stays as it is here.
    content_.Write("templates/doll.json", R"({
        "tag": "Doll",
        "components": [{"type": "Paint", "tint": "grey", "flip": true}, {"type": "Mover", "speed": 1}],
        "children": [{"name": "Head", "components": [{"type": "Paint", "tint": "pink"}]},
                     {"name": "Hat"}, {"name": "Boots"}]})");
    // The Paint entry changes the tint alone, so flip stays true. Entries with "remove" take the
    // Mover and the Hat away, and Rifle, which the base does not have, is added.
    content_.Write("templates/soldier.json", R"({
        "base": "templates/doll.json",
        "components": [{"type": "Paint", "tint": "green"}, {"type": "Mover", "remove": true}],
        "children": [{"name": "Head", "position": [0, 2]}, {"name": "Hat", "remove": true}, {"name": "Rifle"}]})");

    engine::SceneObject& soldier = builder_.Instantiate("templates/soldier.json", *scene_);
    EXPECT_EQ(soldier.Name(), "soldier");
    EXPECT_EQ(soldier.Tag(), "Doll");
    EXPECT_EQ(soldier.ComponentCount(), 1u);
    auto* paint = soldier.GetComponent<Paint>();
    ASSERT_NE(paint, nullptr);
    EXPECT_EQ(paint->tint, "green");
    EXPECT_TRUE(paint->flip);
    // Three base children less Hat plus Rifle. The base's children keep their order and new ones
    // follow, so Boots moves up to index 1.
    ASSERT_EQ(soldier.ChildCount(), 3u);
    EXPECT_EQ(soldier.Child(0).Name(), "Head");
    EXPECT_EQ(soldier.Child(1).Name(), "Boots");
    EXPECT_EQ(soldier.Child(2).Name(), "Rifle");
    EXPECT_EQ(soldier.Child(0).LocalPosition(), glm::vec2(0, 2));
    // The override of Head gives a position and no components; its Paint stays.
    EXPECT_EQ(soldier.Child(0).GetComponent<Paint>()->tint, "pink");

    // The base itself is unchanged by its use.
    engine::SceneObject& doll = builder_.Instantiate("templates/doll.json", *scene_);
    // Merging must work on a copy: a change made in the base itself would show here as a missing
    // Hat or a green tint.
    EXPECT_EQ(doll.ChildCount(), 3u);
    EXPECT_EQ(doll.GetComponent<Paint>()->tint, "grey");
}

TEST_F(TemplateBuilderTest, ANestedTemplateResolvesItsReferencesFromItsOwnRoot) {
    // The path Muzzle is meant from the gun's own root and has to hold wherever the gun is placed.
    content_.Write("templates/gun.json", R"({
        "components": [{"type": "Mover", "speed": 1, "target": "Muzzle"}],
        "children": [{"name": "Muzzle"}]})");
    // Places the gun twice under Hands. The first is renamed Pistol and gets another speed; the
    // second gives no name and is called gun after its file, so the two siblings do not clash.
    content_.Write("templates/guard.json", R"({
        "components": [{"type": "Mover", "speed": 2, "target": "Hands/Pistol/Muzzle", "partner": "Hands/Pistol"}],
        "children": [{"name": "Hands", "children": [
            {"template": "templates/gun.json", "name": "Pistol", "components": [{"type": "Mover", "speed": 9}]},
            {"template": "templates/gun.json"}]}]})");

    engine::SceneObject& guard = builder_.Instantiate("templates/guard.json", *scene_);
    engine::SceneObject* pistol = guard.Find("Hands/Pistol");
    ASSERT_NE(pistol, nullptr);
    ASSERT_NE(guard.Find("Hands/gun"), nullptr);
    EXPECT_FLOAT_EQ(pistol->GetComponent<Mover>()->speed, 9);
    // The entry that sets speed to 9 gives no target, so the gun's own "Muzzle" is kept and found
    // under this pistol, not under its sibling.
    EXPECT_EQ(pistol->GetComponent<Mover>()->target.Get(), pistol->Find("Muzzle"));
    EXPECT_EQ(guard.GetComponent<Mover>()->target.Get(), pistol->Find("Muzzle"));
    // The path "Hands/Pistol" has no # part; the type of the field decides that the Mover on that
    // object is meant.
    EXPECT_EQ(guard.GetComponent<Mover>()->partner.Get(), pistol->GetComponent<Mover>());
}

// What a file authors on the objects of a template that it places resolves from that template's root; ".." climbs
// from there to the objects of the file itself.
TEST_F(TemplateBuilderTest, ALeadingTwoDotsClimbsFromTheNestedTemplatesRoot) {
    // The gun gives the required speed. The entry in guard.json leaves it out and is still
    // accepted, because it is merged with this component.
    content_.Write("templates/gun.json",
                   R"({"components": [{"type": "Mover", "speed": 1}], "children": [{"name": "Muzzle"}]})");
    content_.Write("templates/guard.json", R"({"children": [{"name": "Hands", "children": [
        {"template": "templates/gun.json", "name": "Pistol",
         "components": [{"type": "Mover", "target": "../..", "partner": "../../Belt#Mover"}]}]},
        {"name": "Belt", "components": [{"type": "Mover", "speed": 3, "target": "Hands/Pistol/Muzzle"}]}]})");

    engine::SceneObject& guard = builder_.Instantiate("templates/guard.json", *scene_);
    const Mover* pistol = guard.Find("Hands/Pistol")->GetComponent<Mover>();
    // From the pistol's root one ".." leads to Hands and the second to the guard.
    EXPECT_EQ(pistol->target.Get(), &guard);
    EXPECT_EQ(pistol->partner.Get(), guard.Find("Belt")->GetComponent<Mover>());
    // Belt belongs to guard.json itself, so its path starts at the guard and needs no climbing.
    EXPECT_EQ(guard.Find("Belt")->GetComponent<Mover>()->target.Get(), guard.Find("Hands/Pistol/Muzzle"));
}

TEST_F(TemplateBuilderTest, EachFaultIsOneErrorThatNamesTheFileAndThePlace) {
    // These two files name each other as base, and plain.json has a misspelt key. The cases below
    // reach them from t.json, to show which file a fault is laid to.
    content_.Write("templates/base_loop.json", R"({"base": "templates/loop.json"})");
    content_.Write("templates/loop.json", R"({"base": "templates/base_loop.json"})");
    content_.Write("templates/plain.json", R"({"components": [{"type": "Paint", "tynt": "red"}]})");
    // The text becomes templates/t.json; the fault is what the message must begin with, not
    // necessarily all of it.
    struct Case {
        const char* text;
        const char* fault;
    };
    // A fault inside a nested template or a base names that file, while a template that does not
    // exist is laid to the file that asks for it. In the truncated case the second line has eleven
    // characters, two spaces, {"name": and one more space, so the end is met at column 12.
    const Case cases[] = {
        {R"({"children": [{"name": "Body", "children": [{"name": "Arm",
              "components": [{"type": "Paint", "tnt": "red"}]}]}]})",
         "templates/t.json: Body/Arm: Paint.tnt: unknown key"},
        {R"({"positon": [1, 2]})", "templates/t.json: (root): positon: unknown key"},
        {R"({"components": [{"type": "Mover"}]})", "templates/t.json: (root): Mover.speed: missing required field"},
        {R"({"components": [{"type": "Mover", "speed": "fast"}]})",
         "templates/t.json: (root): Mover.speed: expected a number"},
        {R"({"children": [{"name": "A", "components": [{"type": "Mover", "speed": 1, "target": "B"}]}]})",
         "templates/t.json: A: Mover.target: no object \"B\" in this template"},
        {R"({"components": [{"type": "Paint"}],
             "children": [{"name": "A", "components": [{"type": "Mover", "speed": 1, "partner": ".#Paint"}]}]})",
         "templates/t.json: A: Mover.partner: \".\" has no Paint"},
        {R"({"components": [{"type": "Walker"}]})", "templates/t.json: (root): Walker: unknown component type"},
        {R"({"components": [{"type": "Paint", "picture": "art/tre.png"}]})",
         "templates/t.json: (root): Paint.picture: no asset \"art/tre.png\""},
        {R"({"components": [{"type": "Paint", "picture": "../secret.png"}]})",
         "templates/t.json: (root): Paint.picture: bad asset path \"../secret.png\""},
        {R"({"children": [{"name": "A"}, {"name": "A"}]})",
         "templates/t.json: (root): children: two children named \"A\""},
        {R"({"children": [{"template": "templates/gone.json"}]})",
         "templates/t.json: (root): template: no asset \"templates/gone.json\""},
        {R"({"children": [{"template": "templates/plain.json"}]})",
         "templates/plain.json: (root): Paint.tynt: unknown key"},
        {R"({"base": "templates/loop.json"})",
         "templates/base_loop.json: (root): base: a cycle of bases: templates/base_loop.json -> templates/loop.json -> "
         "templates/base_loop.json"},
        {"{\"children\": [{\"name\": \"A\"},\n  {\"name\": ",
         "templates/t.json: line 2, column 12: the file ends too early"},
    };
    for (const auto& [text, fault] : cases) {
        content_.Write("templates/t.json", text);
        // The same path gets new text in every round; without this the store could answer with the
        // previous case.
        store_.Clear();
        const std::string message = FaultOf("templates/t.json");
        // Cuts the message to the length of the expected text, so details that follow, such as the
        // parser's own words, do not matter. A message that is too short fails as well.
        EXPECT_EQ(message.substr(0, std::string(fault).size()), fault) << text;
    }
}

TEST_F(TemplateBuilderTest, CheckingFindsFaultsWithoutWakingAnything) {
    content_.Write("templates/ok.json", R"({"components": [{"type": "Watcher", "watched": "Eye"}],
                                           "children": [{"name": "Eye"}]})");
    content_.Write("templates/bad.json", R"({"components": [{"type": "Watcher", "watched": "Ear"}]})");
    // A thrown fault would fail the test, so the plain call is itself the check that this template
    // is good.
    builder_.Check("templates/ok.json");
    EXPECT_THROW(builder_.Check("templates/bad.json"), engine::ContentError);
    // Check resolved the path to Eye, yet no component was created and no object is left in the
    // scene.
    EXPECT_TRUE(Watcher::Calls().empty());
    EXPECT_EQ(scene_->RootCount(), 0u);
}

TEST_F(TemplateBuilderTest, AnOutlineTellsWhatTheRootCarriesThroughItsBasesWithoutBuildingIt) {
    content_.Write("templates/walker.json", R"({
        "components": [{"type": "Paint", "tint": "grey"}, {"type": "FastMover", "speed": 1, "target": "Legs"}],
        "children": [{"name": "Legs"}]})");
    // Removes Paint and overrides the speed of FastMover without repeating its target, so the
    // outline has to show the result of the merge.
    content_.Write("templates/runner.json", R"({"base": "templates/walker.json", "name": "Runner",
        "components": [{"type": "Paint", "remove": true}, {"type": "FastMover", "speed": 4}]})");
    content_.Write("templates/plodder.json", R"({"components": [{"type": "Mover", "speed": 1}]})");

    const engine::TemplateOutline runner = builder_.Outline("templates/runner.json");
    EXPECT_EQ(runner.name, "Runner");
    ASSERT_EQ(runner.components.size(), 1u);
    EXPECT_EQ(runner.Find<Paint>(), nullptr) << "removed by the override";
    // Find also matches derived component types: asking for a Mover gives the FastMover entry. The
    // reverse does not hold, as the plodder check below shows.
    const engine::TemplateOutline::Component* mover = runner.Find<Mover>();
    ASSERT_NE(mover, nullptr) << "a FastMover is a Mover";
    EXPECT_EQ(mover->schema->typeName, "FastMover");
    // Field points at the authored JSON value, so a reference such as target is still the path
    // text and no object.
    EXPECT_EQ(*mover->Field("speed"), 4);
    EXPECT_EQ(*mover->Field("target"), "Legs") << "kept from the base";
    // A field that neither the file nor its base gives is null here; the outline does not fill in
    // defaults.
    EXPECT_EQ(mover->Field("partner"), nullptr);

    const engine::TemplateOutline walker = builder_.Outline("templates/walker.json");
    EXPECT_EQ(walker.name, "walker");
    ASSERT_NE(walker.Find<Paint>(), nullptr);
    EXPECT_EQ(*walker.Find<Paint>()->Field("tint"), "grey") << "the base is unchanged by its use";
    // The plodder carries a plain Mover, which is no FastMover.
    EXPECT_EQ(builder_.Outline("templates/plodder.json").Find<FastMover>(), nullptr);
    EXPECT_EQ(scene_->RootCount(), 0u);
}

TEST_F(TemplateBuilderTest, ATreeOutlineHoldsTheMergedChildrenOfATemplateOrASceneEntry) {
    content_.Write("templates/walker.json", R"({"children": [{"name": "Legs", "components": [{"type": "Paint"}]},
                                                             {"name": "Arms"}]})");
    // Merges by name, whatever the order in the file: Arms goes, Legs gets a tint for the Paint it
    // has from the base, and a child that comes from a third template is added below it.
    content_.Write("templates/runner.json", R"({"base": "templates/walker.json",
        "children": [{"name": "Arms", "remove": true}, {"name": "Legs", "components": [{"type": "Paint", "tint": "red"}],
                      "children": [{"template": "templates/plodder.json", "name": "Shoe"}]}]})");
    content_.Write("templates/plodder.json", R"({"components": [{"type": "Mover", "speed": 1}]})");

    // Outline leaves the children out even though the merged template has one; OutlineTree is the
    // call that includes them.
    EXPECT_TRUE(builder_.Outline("templates/runner.json").children.empty()) << "the root alone";
    const engine::TemplateOutline runner = builder_.OutlineTree("templates/runner.json");
    ASSERT_EQ(runner.children.size(), 1u);
    const engine::TemplateOutline& legs = runner.children[0];
    EXPECT_EQ(legs.name, "Legs");
    EXPECT_EQ(*legs.Find<Paint>()->Field("tint"), "red");
    ASSERT_EQ(legs.children.size(), 1u);
    EXPECT_EQ(*legs.children[0].Find<Mover>()->Field("speed"), 1) << "a nested template";

    // Takes an entry as parsed JSON, as it would stand in a scene's list of objects. The test
    // writes no scenes/yard.json, so the entry alone is enough to make the outline.
    const engine::TemplateOutline entry = builder_.OutlineEntry(
        nlohmann::json::parse(
            R"({"template": "templates/plodder.json", "components": [{"type": "Mover", "speed": 3}]})"),
        "scenes/yard.json", "objects[0]");
    EXPECT_EQ(entry.name, "plodder") << "named after its template";
    // The entry's speed of 3 wins over the 1 in plodder.json.
    EXPECT_EQ(*entry.Find<Mover>()->Field("speed"), 3);
    EXPECT_EQ(scene_->RootCount(), 0u);
}

TEST_F(TemplateBuilderTest, AnOutlineFailsWithTheFaultThatBuildingGives) {
    content_.Write("templates/base_loop.json", R"({"base": "templates/loop.json"})");
    content_.Write("templates/loop.json", R"({"base": "templates/base_loop.json"})");
    content_.Write("templates/doll.json", R"({"components": [{"type": "Paint"}]})");
    // Covers a missing base, a cycle, the removal of a component that the base lacks, an unknown
    // key, an unknown type and a truncated file.
    const char* const texts[] = {
        R"({"base": "templates/gone.json"})",
        R"({"base": "templates/loop.json"})",
        R"({"base": "templates/doll.json", "components": [{"type": "Mover", "remove": true}]})",
        R"({"base": "templates/doll.json", "components": [{"type": "Paint", "tnt": "red"}]})",
        R"({"components": [{"type": "Walker"}]})",
        R"({"components": [)",
    };
    // The counterpart of FaultOf for outlines. Both returns are written as std::string, since the
    // return type is deduced and must be the same in each.
    auto outlineFault = [&](const std::string& path) {
        store_.Clear();
        try {
            builder_.Outline(path);
        } catch (const engine::ContentError& error) {
            return std::string(error.what());
        }
        return std::string();
    };
    for (const char* text : texts) {
        content_.Write("templates/t.json", text);
        const std::string fault = outlineFault("templates/t.json");
        EXPECT_FALSE(fault.empty()) << text;
        // Cleared again before building, so that the second message comes from reading the files
        // anew and not from what the outline left in the store.
        store_.Clear();
        // Compares the whole messages: someone who reads a fault cannot tell which of the two
        // calls found it.
        EXPECT_EQ(fault, FaultOf("templates/t.json")) << text;
    }
    // A file that was never written must give the same message both ways too, and the message must
    // name its path.
    const std::string missing = outlineFault("templates/missing.json");
    EXPECT_NE(missing.find("templates/missing.json"), std::string::npos) << missing;
    EXPECT_EQ(missing, FaultOf("templates/missing.json"));
}

TEST_F(TemplateBuilderTest, AuthoredButtonCallsReachTheirActions) {
    // An entry of onClick names an object, a component type with one of its actions, and an
    // argument where the action takes one. Both entries act on the Clicker of Counter, not on the
    // one that is clicked.
    content_.Write("screens/menu.json", R"({
        "components": [{"type": "Clicker", "onClick": [
            {"target": "Counter", "call": "Clicker.Count"},
            {"target": "Counter", "call": "Clicker.Add", "argument": 10}]}],
        "children": [{"name": "Counter", "components": [{"type": "Clicker"}]}]})");
    engine::SceneObject& menu = builder_.Instantiate("screens/menu.json", *scene_);
    auto* counter = menu.Find("Counter")->GetComponent<Clicker>();
    menu.GetComponent<Clicker>()->Click();
    // Both calls ran once: Count adds 1 and Add adds its argument 10, which makes 11.
    EXPECT_EQ(counter->count, 11);

    // The target gone: one clear error line, and nothing else happens.
    menu.Find("Counter")->Destroy();
    // Lets the destruction take effect before the call is tried.
    Frame();
    // A call whose target is gone returns false and logs an error that names the action; it does
    // not throw.
    EXPECT_FALSE(menu.GetComponent<Clicker>()->onClick[0].Invoke());
    const auto errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Clicker.Count"), std::string::npos);

    // In all but the last case the target "." exists, so the fault lies in the action or its
    // argument. The last has a good action and a target that does not exist.
    const std::pair<const char*, const char*> faults[] = {
        {R"({"target": ".", "call": "Clicker.Jump"})", "Clicker.onClick: call: Clicker has no action \"Jump\""},
        {R"({"target": ".", "call": "Dancer.Jump"})", "Clicker.onClick: call: unknown component type \"Dancer\""},
        {R"({"target": ".", "call": "Clicker.Add"})", "Clicker.onClick: call: Clicker.Add needs an argument"},
        {R"({"target": ".", "call": "Clicker.Add", "argument": "ten"})", "Clicker.onClick: expected a number"},
        {R"({"target": ".", "call": "Clicker.Count", "argument": 1})",
         "Clicker.onClick: argument: Clicker.Count takes no argument"},
        {R"({"target": "Nobody", "call": "Clicker.Count"})", "Clicker.onClick: no object \"Nobody\""},
    };
    for (const auto& [call, fault] : faults) {
        content_.Write("screens/bad.json",
                       std::string(R"({"components": [{"type": "Clicker", "onClick": [)") + call + "]}]}");
        store_.Clear();
        // A find result of 0 means that the message starts with this text; whatever follows it is
        // left open.
        EXPECT_EQ(FaultOf("screens/bad.json").find(std::string("screens/bad.json: (root): ") + fault), 0u) << call;
    }
}

TEST_F(TemplateBuilderTest, TheFreeFunctionsUseTheBoundStoreAndRegistry) {
    content_.Write("templates/box.json", R"({"components": [{"type": "Mover", "speed": 3}]})");
    // The free functions are given no store or registry, so both must be bound in the project
    // context before the first call.
    engine_.ProjectContext().Bind<engine::AssetStore>(store_);
    engine_.ProjectContext().Bind<engine::ComponentRegistry>(testing_support::TestRegistry());
    engine::SceneObject& box = engine::Instantiate("templates/box.json", *scene_, glm::vec2(1, 1));
    EXPECT_FLOAT_EQ(box.GetComponent<Mover>()->speed, 3);
    EXPECT_EQ(box.Position(), glm::vec2(1, 1));
    // Outline takes the same bindings as Instantiate and reads the authored speed without needing
    // a scene.
    const engine::TemplateOutline outline = engine::Outline("templates/box.json");
    const engine::TemplateOutline::Component* mover = outline.Find<Mover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(*mover->Field("speed"), 3);
}

}  // namespace
