#include "engine/render/sort_outside_groups.h"
#include "engine/render/sorting_group.h"
#include "engine/scene/drawing_changes.h"
#include "render_fixture.h"

#include <string>
#include <vector>

namespace {

using namespace testing_support;

/// A drawable that writes its name down when drawn, never culled.
class Mark final : public engine::Drawable {
public:
    Mark(std::string name, std::vector<std::string>* drawn) : name_(std::move(name)), drawn_(drawn) {}
    std::optional<engine::WorldRect> WorldBounds() const override { return std::nullopt; }
    void Draw(const engine::WorldView&, const engine::DrawStyle&) const override { drawn_->push_back(name_); }

private:
    std::string name_;
    std::vector<std::string>* drawn_;
};

/// Drawing keeps its own list of what it draws; these follow the changes that move a drawable in that list or
/// take it out, and compare the whole order after each.
class DrawingOrder : public RenderTest {
protected:
    Mark& Add(engine::SceneObject& object, const std::string& name) { return object.AddComponent<Mark>(name, &drawn_); }
    std::string Order() {
        drawn_.clear();
        Frame();
        std::string order;
        for (const std::string& name : drawn_) order += (order.empty() ? "" : " ") + name;
        return order;
    }

    std::vector<std::string> drawn_;
};

TEST_F(DrawingOrder, FollowsShowingEnablingMovingAndGoingInTreeOrder) {
    // a { a1 }, b [group] { b1, b2 }, c
    auto& a = scene_->CreateObject("A");
    Mark& a0 = Add(a, "a");
    auto& a1 = a.CreateChild("A1");
    Mark& a1Mark = Add(a1, "a1");
    auto& b = scene_->CreateObject("B");
    auto& group = b.AddComponent<engine::SortingGroup>();
    auto& b1 = b.CreateChild("B1");
    Add(b1, "b1");
    auto& b2 = b.CreateChild("B2");
    Add(b2, "b2");
    auto& c = scene_->CreateObject("C");
    Mark& cMark = Add(c, "c");
    EXPECT_EQ(Order(), "a a1 b1 b2 c");

    // Shown again or enabled again, a drawable comes back at its place in the tree, not at the end.
    a1.SetActive(false);
    EXPECT_EQ(Order(), "a b1 b2 c");
    a1.SetActive(true);
    EXPECT_EQ(Order(), "a a1 b1 b2 c");
    a0.SetEnabled(false);
    EXPECT_EQ(Order(), "a1 b1 b2 c");
    a0.SetEnabled(true);
    EXPECT_EQ(Order(), "a a1 b1 b2 c");

    // Objects and components that come later in the frames but earlier in the tree.
    auto& a2 = a.CreateChild("A2");
    Add(a2, "a2");
    Add(a, "a+");
    EXPECT_EQ(Order(), "a a+ a1 a2 b1 b2 c");

    // Into the group, which then sorts as one unit before the rest; its order changed back; then out again.
    a1.SetParent(&b);
    EXPECT_EQ(Order(), "a a+ a2 b1 b2 a1 c");
    group.SetSortingOrder(-1);
    EXPECT_EQ(Order(), "b1 b2 a1 a a+ a2 c");
    group.SetSortingOrder(0);
    a1.SetParent(&a);
    EXPECT_EQ(Order(), "a a+ a2 a1 b1 b2 c");

    // The group switched off: its drawables sort among the others by the tree; a drawable's own order.
    group.SetEnabled(false);
    a1Mark.SetOrderInLayer(1);
    EXPECT_EQ(Order(), "a a+ a2 b1 b2 c a1");
    group.SetEnabled(true);
    group.SetSortingOrder(2);
    EXPECT_EQ(Order(), "a a+ a2 c a1 b1 b2");
    group.SetSortingOrder(0);
    a1Mark.SetOrderInLayer(0);

    // A new place among the siblings, a component and an object that go.
    c.SetSiblingIndex(0);
    EXPECT_EQ(Order(), "c a a+ a2 a1 b1 b2");
    cMark.Destroy();
    b2.Destroy();  // gone from the drawing at once, though it stays until the end of the frame
    EXPECT_EQ(Order(), "a a+ a2 a1 b1");
    b.Destroy();
    a2.SetActive(false);
    EXPECT_EQ(Order(), "a a+ a1");
    EXPECT_EQ(Order(), "a a+ a1");
}

TEST_F(DrawingOrder, AGroupSortsItsOwnObjectsDrawablesWhenAddedAfterThem) {
    auto& first = scene_->CreateObject("First");
    Add(first, "first");
    auto& grouped = scene_->CreateObject("Grouped");
    Add(grouped, "own");
    Add(grouped.CreateChild("Child"), "child");
    EXPECT_EQ(Order(), "first own child");
    auto& group = grouped.AddComponent<engine::SortingGroup>();
    group.SetSortingOrder(-1);
    EXPECT_EQ(Order(), "own child first");
    // A second group on the same object counts for nothing while the first is on.
    auto& second = grouped.AddComponent<engine::SortingGroup>();
    second.SetSortingOrder(1);
    EXPECT_EQ(Order(), "own child first");
    group.SetEnabled(false);
    EXPECT_EQ(Order(), "first own child");
}

TEST_F(DrawingOrder, AnObjectThatSortsOutsideItsGroupsHasItsDrawablesSortByTheirOwnLayersAtTheTop) {
    render_.SetSortingLayers({{"Ground", "Shadows", "Default"}});
    const auto add = [&](engine::SceneObject& object, const std::string& name, const char* layer, bool outside) {
        Add(object, name).SetSortingLayer(layer);
        if (outside) object.AddComponent<engine::SortOutsideGroups>();
    };
    add(scene_->CreateObject("Ground"), "ground", "Ground", false);
    // A pine in front of the man (a higher group order), with its shadow reaching over him.
    auto& pine = scene_->CreateObject("Pine");
    pine.AddComponent<engine::SortingGroup>().SetSortingOrder(5);
    add(pine, "pine", "Default", false);
    add(pine.CreateChild("Shadow"), "pineShadow", "Shadows", true);
    // Below a second group as well: it still leaves them all.
    auto& crown = pine.CreateChild("Crown");
    crown.AddComponent<engine::SortingGroup>();
    add(crown.CreateChild("Shadow"), "crownShadow", "Shadows", true);
    auto& man = scene_->CreateObject("Man");
    man.AddComponent<engine::SortingGroup>().SetSortingOrder(0);
    add(man, "man", "Default", false);
    add(man.CreateChild("Shadow"), "manShadow", "Shadows", false);
    EXPECT_EQ(Order(), "ground pineShadow crownShadow manShadow man pine");

    // Taken out and shown again, it comes back at the top; a group switched off leaves it there.
    pine.SetActive(false);
    EXPECT_EQ(Order(), "ground manShadow man");
    pine.SetActive(true);
    EXPECT_EQ(Order(), "ground pineShadow crownShadow manShadow man pine");
    man.GetComponent<engine::SortingGroup>()->SetEnabled(false);
    EXPECT_EQ(Order(), "ground pineShadow crownShadow manShadow man pine");
    // Switched off, it sorts in its group again.
    pine.Child(0).GetComponent<engine::SortOutsideGroups>()->SetEnabled(false);
    EXPECT_EQ(Order(), "ground crownShadow manShadow man pineShadow pine");
}

TEST_F(DrawingOrder, FollowsAnObjectIntoAnotherScene) {
    auto& first = scene_->CreateObject("First");
    Add(first, "first");
    auto& other = engine_.Scenes().CreateScene("Other");
    auto& host = other.CreateObject("Host");
    Add(host, "host");
    auto& moved = scene_->CreateObject("Moved");
    Add(moved, "moved");
    auto& last = scene_->CreateObject("Last");
    Add(last, "last");
    EXPECT_EQ(Order(), "first moved last host");

    moved.SetParent(&host);
    EXPECT_EQ(Order(), "first last host moved");
    // The scene that outlasts loads comes before the others.
    moved.KeepAcrossLoads();
    EXPECT_EQ(Order(), "moved first last host");
    engine_.Scenes().Unload(other);
    EXPECT_EQ(Order(), "moved first last");
    moved.Destroy();
    EXPECT_EQ(Order(), "first last");
}

TEST_F(DrawingOrder, ManyGoingAndComingBackInOneFrameLeaveTheRestInOrder) {
    std::vector<engine::SceneObject*> objects;
    std::vector<Mark*> marks;
    for (int i = 0; i < 8; ++i) {
        objects.push_back(&scene_->CreateObject("O" + std::to_string(i)));
        marks.push_back(&Add(*objects.back(), "m" + std::to_string(i)));
    }
    EXPECT_EQ(Order(), "m0 m1 m2 m3 m4 m5 m6 m7");

    // Between two frames: some go, one comes back and goes again, one comes back to stay.
    marks[1]->SetEnabled(false);
    objects[2]->SetActive(false);
    marks[5]->SetEnabled(false);
    marks[5]->SetEnabled(true);
    marks[5]->SetEnabled(false);
    marks[6]->SetEnabled(false);
    marks[6]->SetEnabled(true);
    EXPECT_EQ(Order(), "m0 m3 m4 m6 m7");

    // Going while the siblings are numbered again, and coming back after.
    marks[3]->SetEnabled(false);
    objects[7]->SetSiblingIndex(0);
    marks[1]->SetEnabled(true);
    EXPECT_EQ(Order(), "m7 m0 m1 m4 m6");
    objects[2]->SetActive(true);
    marks[4]->SetEnabled(false);
    EXPECT_EQ(Order(), "m7 m0 m1 m2 m6");
    for (const engine::LiveRegister::Entry& entry : scene_->Drawn().Entries()) EXPECT_NE(entry.component, nullptr);
}

/// Drawing keeps what it worked out of a plain sprite until something tells of a change: every change that moves
/// one (itself or an object above it), reorders it, swaps its picture, takes it out or brings it back shows in
/// the next frame, beside a sprite that changes every frame and drawables that join between frames.
TEST_F(DrawingOrder, KeptSpritesFollowEveryChangeBesideOnesThatMoveEachFrame) {
    // Squares of 2 x 2 units over the origin, drawn red, green, blue in tree order; green turns every frame.
    engine::SpriteRenderer& red = AddSprite("Red", {0, 0}, Solid(20, 20, kRed));
    engine::SceneObject& holder = scene_->CreateObject("Holder");
    engine::SpriteRenderer& green = AddSprite("Green", {0, 0}, Solid(20, 20, kGreen), &holder);
    engine::SpriteRenderer& blue = AddSprite("Blue", {0, 0}, Solid(20, 20, kBlue));
    const Rgba r = ToRgba(kRed), g = ToRgba(kGreen), b = ToRgba(kBlue), w = ToRgba(engine::Color::White());
    int frames = 0;
    // The colours drawn at points of the world after one frame.
    const auto seen = [&](std::vector<glm::vec2> points) {
        green.Owner().SetLocalRotation(++frames % 2 ? 90.0f : 0.0f);  // a square turned a quarter looks the same
        const engine::Image shot = Shot();
        std::vector<Rgba> colours;
        for (const glm::vec2 at : points)
            colours.push_back(PixelAt(shot, static_cast<int>(80 + at.x * 10), static_cast<int>(60 - at.y * 10)));
        return colours;
    };
    using Colours = std::vector<Rgba>;
    EXPECT_EQ(seen({{0, 0}}), Colours{b});
    EXPECT_EQ(seen({{0, 0}}), Colours{b});  // kept

    red.SetOrderInLayer(2);
    EXPECT_EQ(seen({{0, 0}}), Colours{r});
    green.SetOrderInLayer(3);
    EXPECT_EQ(seen({{0, 0}}), Colours{g});
    holder.SetPosition({5, 0});  // the parent of the one that turns
    EXPECT_EQ(seen({{0, 0}, {5, 0}}), (Colours{r, g}));
    red.Owner().SetPosition({-5, 0});
    EXPECT_EQ(seen({{0, 0}, {-5, 0}, {-3.5f, 0}}), (Colours{b, r, kBlack}));
    red.SetSprite(MakeSprite(Solid(60, 20, kRed)));  // 6 units wide now: from -8 to -2
    EXPECT_EQ(seen({{-5, 0}, {-3.5f, 0}, {0, 0}}), (Colours{r, r, b}));

    // A drawable that joins makes drawing collect again: what it kept of the others still follows their changes.
    AddSprite("Late", {0, 4.5f}, Solid(20, 20, engine::Color::White()));
    blue.Owner().SetPosition({0, -4});
    EXPECT_EQ(seen({{0, 4.5f}, {0, 0}, {0, -4}, {-5, 0}, {5, 0}}), (Colours{w, kBlack, b, r, g}));
    // Taken out, moved while out, and back.
    red.SetEnabled(false);
    EXPECT_EQ(seen({{-5, 0}}), Colours{kBlack});
    red.Owner().SetPosition({-5, 3});
    red.SetEnabled(true);
    EXPECT_EQ(seen({{-5, 0}, {-5, 3}}), (Colours{kBlack, r}));
    // Moved and destroyed in one frame.
    blue.Owner().SetPosition({0, -3});
    blue.Owner().Destroy();
    EXPECT_EQ(seen({{0, -4}, {0, -3}, {0, 4.5f}}), (Colours{kBlack, kBlack, w}));

    // Out of every view, a kept sprite is culled before it is sorted, and counted as culled; it shows as soon as
    // the camera comes to it.
    red.Owner().SetPosition({30, 0});
    EXPECT_EQ(seen({{-5, 3}}), Colours{kBlack});
    EXPECT_EQ(render_.LastStats().culled, 1);
    camera_->Owner().SetPosition({30, 0});
    EXPECT_EQ(seen({{0, 0}}), Colours{r});
}

TEST_F(DrawingOrder, ChangesToldPastWhatTheListHoldsMakeEverySpriteWorkedOutAgain) {
    engine::SpriteRenderer& red = AddSprite("Red", {0, 0}, Solid(20, 20, kRed));
    engine::SpriteRenderer& other = AddSprite("Other", {-5, 0}, Solid(20, 20, kBlue));
    Frame();
    red.Owner().SetPosition({5, 0});
    // A drawing that does not take its changes for long: the list lets the move go.
    for (int i = 0; i < (1 << 18) + 1; ++i) engine::drawing_changes::Tell(other);
    const engine::Image image = Shot();
    EXPECT_EQ(PixelAt(image, 130, 60), ToRgba(kRed));
    EXPECT_EQ(PixelAt(image, 80, 60), kBlack);
}

}  // namespace
