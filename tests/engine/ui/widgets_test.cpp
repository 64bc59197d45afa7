/*
 * Drives the widgets as a player or a loaded screen would and checks the values, texts and events
 * that come out. Most tests build a control with the fixture, connect a listener, inject fingers,
 * keys or text, run frames, and then compare the listener's list, which shows missing and repeated
 * notices as well as wrong values. Authored calls take another path: they find their action by
 * component and action name through the component registry, so the test component has to be
 * registered before a call to it runs. The last test needs no engine and looks at the registered
 * schemas alone.
 */
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/joystick.h"
#include "engine/ui/key_binding.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_field.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_image.h"
#include "ui_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

/// A component whose actions authored calls can name.
class Tally final : public engine::Component {
public:
    // The names given here are the ones authored calls use after the component's registered name,
    // as in "TestTally.Set".
    static void Describe(engine::Schema<Tally>& schema) {
        schema.Action("Add", &Tally::Add);
        schema.Action("Set", &Tally::Set);
        schema.Action("Switch", &Tally::Switch);
    }
    void Add() { ++count; }
    void Set(float value) { last = value; }
    void Switch(bool value) { on = value; }
    int count = 0;
    // Starts at a value that the tests never pass, so a call that did arrive can be told from
    // none.
    float last = -1;
    bool on = false;
};

// Numbers, indices and states are all kept as floats, so tests of different widgets compare the
// same kind of list: row 2 becomes 2, a toggle going on becomes 1.
struct WidgetListener {
    int heard = 0;
    std::vector<float> values;
    void Hear() { ++heard; }
    void Value(float value) { values.push_back(value); }
    void Index(int value) { values.push_back(static_cast<float>(value)); }
    void State(bool on) { values.push_back(on ? 1.0f : 0.0f); }
};

class WidgetsTest : public ui_testing::UiTest {
protected:
    WidgetsTest() {
        auto& registry = engine::ComponentRegistry::Shared();
        // The shared registry outlives a single test while this constructor runs for each one, so
        // the type is registered just the first time.
        if (!registry.Find("TestTally")) registry.Register<Tally>("TestTally");
    }
};

TEST_F(WidgetsTest, AButtonKeepsAuthoredCallsAndRunTimeListenersApart) {
    auto& target = canvasObject_->CreateChild("Target");
    auto& tally = target.AddComponent<Tally>();
    auto& object = Box("Button", {0, 0}, {200, 100});
    auto& button = object.AddComponent<engine::Button>();
    // The null argument means that none was authored, which suits Add; Set takes a number and gets
    // 2.5 below.
    button.AddAuthoredCall({target, "TestTally", "Add", nullptr});
    button.AddAuthoredCall({target, "TestTally", "Set", 2.5});
    WidgetListener listener;
    button.OnClick.Add(&listener, &WidgetListener::Hear);

    Tap({100, 50});
    EXPECT_EQ(tally.count, 1);
    EXPECT_FLOAT_EQ(tally.last, 2.5f);
    EXPECT_EQ(listener.heard, 1);

    button.OnClick.Clear();  // code drops its own listeners; the authored calls stay
    button.SetInteractable(false);
    Tap({100, 50});
    EXPECT_EQ(tally.count, 1);

    object.SetActive(false);
    button.Click();  // from code: shown or not, interactable or not
    // The authored call ran again, from 1 to 2, while the listener stays at 1 because Clear
    // dropped it.
    EXPECT_EQ(tally.count, 2);
    EXPECT_EQ(listener.heard, 1);
}

TEST_F(WidgetsTest, AButtonWithoutStateSpritesKeepsTheIconItsOwnerSetsThroughPressesHidingAndDisabling) {
    auto& object = Box("Cell", {0, 0}, {200, 100});
    auto& image = *object.GetComponent<engine::UiImage>();
    auto& button = object.AddComponent<engine::Button>();
    // An empty sprite will do, since the checks compare pointers.
    const std::shared_ptr<const engine::Sprite> icon = std::make_shared<engine::Sprite>();
    image.SetSprite(icon);  // set after the button first showed its state, as a cell's item icon is
    Tap({100, 50});
    EXPECT_EQ(image.GetSprite(), icon);
    // Hiding, showing and disabling each make the button show a state anew, and each is a chance
    // to overwrite the icon.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(image.GetSprite(), icon);
    button.SetInteractable(false);
    EXPECT_EQ(image.GetSprite(), icon);
}

TEST_F(WidgetsTest, AControlGivesItsValueToCallsThatAuthorNoArgument) {
    auto& target = canvasObject_->CreateChild("Target");
    auto& tally = target.AddComponent<Tally>();
    // Reads a widget's authored calls as a screen would, every target being the tally's object.
    struct Reader final : engine::FieldReader {
        explicit Reader(engine::SceneObject& target) : target(target) {}
        std::string Place() const override { return "screens/menu.json: Play"; }
        // Throws, as it is declared never to return; the EXPECT_THROW checks below wait for this
        // type of exception.
        [[noreturn]] void Fail(const std::string& message) const override {
            throw engine::ContentError(Place() + ": " + message);
        }
        // Ignores the authored path and assigns at once, so "." in the calls stands for the
        // tally's object and the calls are usable as soon as they are read.
        void Reference(const nlohmann::json&, const std::type_info&, bool,
                       std::function<void(engine::Object*)> assign) override {
            assign(&target);
        }
        // A different exception type on purpose: a widget that asked for an asset would fail the
        // ContentError checks instead of passing them by accident.
        engine::AssetStore& Assets() override { throw std::logic_error("no assets here"); }
        engine::SceneObject& target;
    } reader(target);
    // Holds the widgets' schemas only. TestTally is in the shared registry, where the fixture put
    // it.
    engine::ComponentRegistry widgets;
    engine::RegisterUiComponents(widgets);
    const auto author = [&](engine::Component& control, const char* type, const char* key, const char* calls) {
        // Neither lookup is checked, so type and key must be names that RegisterUiComponents
        // registers.
        widgets.Find(type)->FindField(key)->read(control, nlohmann::json::parse(calls), reader);
    };

    auto& toggle = Box("Toggle", {0, 0}, {100, 100}).AddComponent<engine::Toggle>();
    author(toggle, "Toggle", "onValueChanged",
           R"([{"target": ".", "call": "TestTally.Switch"}, {"target": ".", "call": "TestTally.Set", "argument": 2.5},
               {"target": ".", "call": "TestTally.Add"}])");
    // Going from off to on runs the three calls: Switch gets the toggle's own value, true.
    toggle.SetIsOn(true);
    EXPECT_TRUE(tally.on);
    EXPECT_FLOAT_EQ(tally.last, 2.5f);  // an authored argument comes before the value
    EXPECT_EQ(tally.count, 1);          // an action without an argument runs without it

    // A call made in code that leaves out the argument of a button's action: one error, nothing called.
    auto& button = Box("Button", {200, 0}, {100, 100}).AddComponent<engine::Button>();
    // A click carries no value that could fill the gap, unlike a toggle's change.
    button.AddAuthoredCall({target, "TestTally", "Set", nullptr});
    button.Click();
    EXPECT_FLOAT_EQ(tally.last, 2.5f);
    EXPECT_EQ(TakeErrors().size(), 1u);

    // Authored, the same fault is found where it loads; a value excuses no other fault.
    EXPECT_THROW(author(button, "Button", "onClick", R"([{"target": ".", "call": "TestTally.Switch"}])"),
                 engine::ContentError);
    // In order: an argument for an action that takes none, a number where a bool is due, an
    // unknown action, an unknown component, other keys in place of "call", and no target.
    for (const char* wrong :
         {R"([{"target": ".", "call": "TestTally.Add", "argument": 1}])",
          R"([{"target": ".", "call": "TestTally.Switch", "argument": 1}])",
          R"([{"target": ".", "call": "TestTally.Nope"}])", R"([{"target": ".", "call": "Nope.Add"}])",
          R"([{"target": ".", "component": "TestTally", "action": "Add"}])", R"([{"call": "TestTally.Add"}])"})
        EXPECT_THROW(author(toggle, "Toggle", "onValueChanged", wrong), engine::ContentError) << wrong;
}

TEST_F(WidgetsTest, TogglesFlipAndAGroupKeepsOneOn) {
    auto& groupObject = canvasObject_->CreateChild("Group");
    auto& group = groupObject.AddComponent<engine::ToggleGroup>();
    auto& a = Box("A", {0, 0}, {100, 100}).AddComponent<engine::Toggle>();
    auto& b = Box("B", {200, 0}, {100, 100}).AddComponent<engine::Toggle>();
    WidgetListener listener;
    b.OnValueChanged.Add(&listener, &WidgetListener::State);

    Tap({50, 50});
    EXPECT_TRUE(a.IsOn());
    Tap({50, 50});
    EXPECT_FALSE(a.IsOn());  // alone, it switches off

    // Both toggles are off when they join, so the group starts with none on, and turning a on is
    // the first choice made in it.
    a.SetGroup(&group);
    b.SetGroup(&group);
    a.SetIsOn(true);
    Tap({250, 50});
    EXPECT_TRUE(b.IsOn());
    EXPECT_FALSE(a.IsOn());
    Tap({250, 50});
    EXPECT_TRUE(b.IsOn());  // the group allows none off
    EXPECT_EQ(group.Active(), &b);
    b.SetIsOnWithoutNotify(false);
    // One entry for b: the first tap in the group turned it on, the second changed nothing, and
    // the last call is silent by design.
    EXPECT_EQ(listener.values, (std::vector<float>{1}));
}

TEST_F(WidgetsTest, ASliderHoldsItsValueInRangeAndFollowsTheFinger) {
    auto& object = Box("Slider", {100, 100}, {1000, 50});
    auto& slider = object.AddComponent<engine::Slider>();
    // It has no size and no image of its own; the slider shows its value by moving the fill's
    // anchor.
    auto& fill = Box(object, "Fill", {0, 0}, {0, 0}, {0, 0}, false);
    slider.SetParts(fill.GetComponent<engine::UiRect>(), nullptr);
    slider.SetRange(0, 10);
    WidgetListener listener;
    slider.OnValueChanged.Add(&listener, &WidgetListener::Value);

    struct Case {
        float set, expected;
    };
    // The order of the cases matters. -3 and 12 are held at the ends 0 and 10, and NaN must leave
    // the 10 from the case before it.
    for (const Case& c : {Case{4.5f, 4.5f}, Case{-3, 0}, Case{12, 10}, Case{std::nanf(""), 10}}) {
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.Value(), c.expected) << c.set;
    }
    slider.SetWholeNumbers(true);
    slider.SetValue(3.6f);
    EXPECT_FLOAT_EQ(slider.Value(), 4);
    // The fill's right anchor is the value's share of the range: 4 of 10 gives 0.4.
    EXPECT_EQ(fill.GetComponent<engine::UiRect>()->AnchorMax().x, 0.4f);

    // The slider spans x from 100 to 1100, so 350 is 250 of 1000 along, or 2.5 in a range of 10.
    Down(0, {350, 125});  // a quarter along
    Frame();
    EXPECT_FLOAT_EQ(slider.Value(), 2);  // 2.5 rounds half to even
    // Well past the right end at 1100: the drag keeps hold of the slider and the value stops at
    // the maximum.
    Move(0, {2000, 125});
    Frame();
    EXPECT_FLOAT_EQ(slider.Value(), 10);
    Up(0, {2000, 125});
    Frame();
    // One entry for each real change. NaN and the release add nothing, and 3.6 is heard as the
    // rounded 4.
    EXPECT_EQ(listener.values, (std::vector<float>{4.5f, 0, 10, 4, 2, 10}));
}

TEST_F(WidgetsTest, ADropdownOpensItsRowsAndATapChoosesOne) {
    auto& object = Box("Quality", {0, 500}, {400, 88});
    auto& dropdown = object.AddComponent<engine::Dropdown>();
    auto& caption = Box(object, "Caption", {0, 0}, {0, 0}, {10, 10}, false).AddComponent<engine::UiText>();
    auto& list = Box(object, "List", {0, 0}, {0, 0}, {400, 264}, false);
    // With its upper left corner on the control's lower left, the list spans y from 500 down to
    // 236, which is room for three rows of 88.
    list.GetComponent<engine::UiRect>()->SetPivot({0, 1});  // hangs below the control
    dropdown.SetViews(&caption, &list);
    dropdown.SetOptions({"Low", "Medium", "High"});
    WidgetListener listener;
    dropdown.OnValueChanged.Add(&listener, &WidgetListener::Index);
    EXPECT_EQ(caption.Text(), "Low");
    EXPECT_FALSE(list.ActiveSelf());

    Tap({200, 544});
    EXPECT_TRUE(dropdown.Open());
    // The first row covers 412 to 500 and the second 324 to 412, so the tap at 368 lands in the
    // middle of the second.
    Tap({200, 500 - 88 - 44});  // the second row
    EXPECT_FALSE(dropdown.Open());
    EXPECT_EQ(dropdown.Value(), 1);
    EXPECT_EQ(caption.Text(), "Medium");

    // Past the last index, so the value is held at 2, and the listener hears 2 rather than 7.
    dropdown.SetValue(7);
    EXPECT_EQ(dropdown.Value(), 2);
    // The old index 2 no longer exists and falls back to 0. The listener is not told, as its list
    // ends at 2.
    dropdown.SetOptions({"Only"});
    EXPECT_EQ(dropdown.Value(), 0);
    EXPECT_EQ(listener.values, (std::vector<float>{1, 2}));
}

TEST_F(WidgetsTest, ATextFieldTypesLiterallyWithinItsLengthAndSubmits) {
    auto& object = Box("Name", {0, 0}, {600, 100});
    auto& field = object.AddComponent<engine::TextField>();
    auto& view = Box(object, "Text", {0, 0}, {0, 0}, {10, 10}, false).AddComponent<engine::UiText>();
    field.SetViews(&view, nullptr);
    // Counts characters, not bytes: the five that fit below take eight bytes in UTF-8.
    field.SetMaxLength(5);
    std::vector<std::string> submitted;
    struct Submit {
        std::vector<std::string>* into;
        void Hear(const std::string& text) { into->push_back(text); }
    } submit{&submitted};
    field.OnSubmit.Add(&submit, &Submit::Hear);

    Tap({300, 50});
    ASSERT_TRUE(field.Focused());
    input_.InjectText("Жук<b>\n");
    Frame();
    EXPECT_EQ(field.Text(), "Жук<b");  // five characters, the newline dropped
    // Literal text keeps a typed "<b" from being read as markup.
    EXPECT_TRUE(view.Literal());
    EXPECT_EQ(view.Text(), "Жук<b|");  // the caret shows at the end, where typing goes
    // The caret steps from 5 to 4, so Backspace removes the "<" before it and leaves the caret at
    // 3. Counted in bytes it would stand at 6.
    Key("Left");
    Key("Backspace");
    EXPECT_EQ(field.Text(), "Жукb");
    EXPECT_EQ(field.Caret(), 3u);
    Key("Return");
    EXPECT_EQ(submitted, (std::vector<std::string>{"Жукb"}));
    EXPECT_FALSE(field.Focused());

    Tap({300, 50});
    // Nothing lies at this point, so losing the focus does not depend on another control taking
    // the tap.
    Tap({1500, 900});  // a tap elsewhere takes the focus away
    EXPECT_FALSE(field.Focused());
}

TEST_F(WidgetsTest, AFocusedTextFieldBlinksItsCaretWhereTypingGoes) {
    auto& object = Box("Name", {0, 0}, {600, 100});
    auto& field = object.AddComponent<engine::TextField>();
    auto& view = Box(object, "Text", {0, 0}, {0, 0}, {10, 10}, false).AddComponent<engine::UiText>();
    field.SetViews(&view, nullptr);
    field.SetText("ab");
    Tap({300, 50});
    // Puts the caret between the letters, so that a caret drawn always at the end would not pass.
    Key("Left");
    std::vector<std::string> seen;
    for (int frame = 0; frame < 60; ++frame) {
        Frame();
        // Notes a text only when it differs from the last one, so the list holds the changes and
        // not sixty entries.
        if (seen.empty() || seen.back() != view.Text()) seen.push_back(view.Text());
    }
    EXPECT_THAT(seen, testing::Contains("a|b"));
    EXPECT_THAT(seen, testing::Contains("ab"));
    Tap({1500, 900});
    Frame();
    EXPECT_EQ(view.Text(), "ab");
}

TEST_F(WidgetsTest, KeysPressTheTopmostShownControlOnlyWhileNoFieldHasTheFocus) {
    auto& inventoryClose = Box("InventoryClose", {0, 900}, {88, 88});
    auto& inventoryButton = inventoryClose.AddComponent<engine::Button>();
    inventoryClose.AddComponent<engine::KeyBinding>().SetKeys({"Escape"});
    auto& mapClose = Box("MapClose", {200, 900}, {88, 88});
    auto& mapButton = mapClose.AddComponent<engine::Button>();
    mapClose.AddComponent<engine::KeyBinding>().SetKeys({"Escape"});
    auto& fire = Box("Fire", {1600, 100}, {200, 200});
    fire.AddComponent<engine::KeyBinding>().SetKeys({"Space"});
    Record(fire);
    auto& stick = Box("Stick", {100, 100}, {200, 200}).AddComponent<engine::Joystick>();
    auto& field = Box("Chat", {600, 500}, {600, 100}).AddComponent<engine::TextField>();
    WidgetListener inventory, map;
    inventoryButton.OnClick.Add(&inventory, &WidgetListener::Hear);
    mapButton.OnClick.Add(&map, &WidgetListener::Hear);

    // The two buttons do not overlap, so being on top here comes from drawing order: the map's was
    // made later.
    Key("Escape");  // the map window is on top
    EXPECT_EQ(map.heard, 1);
    EXPECT_EQ(inventory.heard, 0);
    mapClose.SetActive(false);
    // The binding was set as "Escape"; key names match whatever their case. With the map's button
    // hidden, the press goes to the next one below.
    Key("escape");
    EXPECT_EQ(inventory.heard, 1);

    input_.InjectKey("Space", true);
    input_.InjectKey("D", true);
    input_.InjectKey("W", true);
    Frame();
    // The key is still held, so there is a down but no up and no click yet.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Fire:down"}));
    EXPECT_NEAR(stick.Direction().x, std::sqrt(0.5f), 1e-5);  // diagonals are no longer than 1
    EXPECT_NEAR(stick.Direction().y, std::sqrt(0.5f), 1e-5);
    // The up must come at once, with no frame between; the real release further down then adds
    // nothing.
    fire.SetActive(false);  // hidden while the key holds it
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Fire:up"}));
    input_.InjectKey("Space", false);
    input_.InjectKey("D", false);
    input_.InjectKey("W", false);
    Frame();
    EXPECT_TRUE(TakeLog().empty());
    // Shown again so that the silence below can come only from the field's focus.
    fire.SetActive(true);

    field.Focus();
    input_.InjectKey("Space", true);
    input_.InjectKey("W", true);
    // Keys and typed text are injected separately. The field takes the text, while the Space and W
    // presses must reach neither the button nor the stick.
    input_.InjectText(" ");
    Frame();
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(stick.Direction(), glm::vec2(0, 0));
    EXPECT_EQ(field.Text(), " ");
}

TEST_F(WidgetsTest, TheStickIsNeverLongerThanOneAndIgnoresItsDeadZone) {
    auto& object = Box("Stick", {0, 0}, {400, 400});
    auto& stick = object.AddComponent<engine::Joystick>();
    auto& handle = Box(object, "Handle", {0.5f, 0.5f}, {0, 0}, {100, 100});
    stick.SetHandle(handle.GetComponent<engine::UiRect>());
    stick.SetRange(100);
    struct Case {
        glm::vec2 at, direction;
    };
    Down(0, {200, 200});
    Frame();
    // The stick's centre is at {200, 200} and its range is 100. At x 250 it is pushed 50 of 100,
    // giving 0.5; at 205 the 0.05 falls in the dead zone and gives 0. A push of 700 up is cut to
    // length 1, and {-300, -300} keeps its direction at that length.
    for (const Case& c : {Case{{250, 200}, {0.5f, 0}}, Case{{205, 200}, {0, 0}}, Case{{200, 900}, {0, 1}},
                          Case{{-100, -100}, {-std::sqrt(0.5f), -std::sqrt(0.5f)}}}) {
        Move(0, c.at);
        Frame();
        EXPECT_NEAR(stick.Direction().x, c.direction.x, 1e-5) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(stick.Direction().y, c.direction.y, 1e-5) << c.at.x << "," << c.at.y;
    }
    // The handle follows the limited direction times the range, about -70.7, not the finger
    // itself.
    EXPECT_NEAR(handle.GetComponent<engine::UiRect>()->Position().x, -std::sqrt(0.5f) * 100, 1e-3);

    stick.Release();  // the switchboard lets go of it: the finger no longer moves it
    // Were the finger still followed, this would give a full push to the right, {1, 0}.
    Move(0, {300, 200});
    Frame();
    EXPECT_EQ(stick.Direction(), glm::vec2(0, 0));
    Up(0, {300, 200});
    Frame();
}

TEST_F(WidgetsTest, AScrollViewClipsItsContentAndKeepsItInBounds) {
    auto& view = Box("View", {0, 0}, {400, 400});
    auto& scroll = view.AddComponent<engine::ScrollView>();
    // Hung from the view's upper left corner and 1000 tall in a view of 400, it reaches 600 below
    // the view. That is the furthest it can scroll.
    auto& content = Box(view, "Content", {0, 1}, {0, 0}, {400, 1000}, false);
    auto& row = Box(content, "Row", {0, 0}, {0, 0}, {400, 100});  // the content's bottom row
    Record(row);
    scroll.SetParts(content.GetComponent<engine::UiRect>(), nullptr);
    scroll.SetMovement(engine::ScrollMovement::clamped);
    ui_.Layout();
    EXPECT_EQ(ui_.Raycast(Window({200, 50})), &view);  // the row lies below the view, clipped away

    Down(0, {200, 100});
    Frame();
    Move(0, {200, 800});  // drag up by 700: the content stops once its bottom is shown (600)
    Frame();
    Up(0, {200, 800});
    Frame();
    // At 600 the row has risen from y -600 to y 0, so the same window point as before now hits it.
    EXPECT_EQ(content.GetComponent<engine::UiRect>()->Position(), glm::vec2(0, 600));
    ui_.Layout();
    EXPECT_EQ(ui_.Raycast(Window({200, 50})), &row);
    EXPECT_TRUE(TakeLog().empty());  // the view took the drag: the row heard nothing

    // The wheel acts on what lies under the mouse, so the pointer is first brought over the view.
    input_.InjectFingerMove(engine::kMouseFinger, Window({200, 200}));
    input_.InjectWheel(3);  // away from the user: back towards the top
    Frame();
    // Three wheel steps took the content from 600 back to 420, which is 60 a step.
    EXPECT_EQ(content.GetComponent<engine::UiRect>()->Position(), glm::vec2(0, 420));

    scroll.SetMovement(engine::ScrollMovement::elastic);
    Down(0, {200, 200});
    Frame();
    Move(0, {200, 0});
    Frame();
    Move(0, {200, -600});  // pulled 600 past the top: it gives way, but less
    Frame();
    const float pulled = content.GetComponent<engine::UiRect>()->Position().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -400);
    Up(0, {200, -600});
    // With the finger up, the elastic view brings the content back to its top edge by itself.
    Advance(1);
    EXPECT_NEAR(content.GetComponent<engine::UiRect>()->Position().y, 0, 1e-3);
}

}  // namespace

namespace {

TEST(UiComponents, EveryWidgetIsRegisteredWithItsAuthoredFields) {
    // A fresh registry, because the shared one may already hold the TestTally of the tests above,
    // which would upset the count at the end.
    engine::ComponentRegistry registry;
    engine::RegisterUiComponents(registry);
    const engine::ComponentSchema* button = registry.Find("Button");
    // Ends the test here if the type is missing, before the pointer is used.
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->FindField("onClick"), nullptr);
    EXPECT_NE(button->FindField("interactable"), nullptr);  // from the control it is
    EXPECT_NE(button->FindAction("Click"), nullptr);
    EXPECT_NE(registry.Find("UiImage")->FindField("raycastTarget"), nullptr);
    EXPECT_NE(registry.Find("RowLayout")->FindField("padding"), nullptr);
    EXPECT_NE(registry.Find("UiGroupAlpha")->FindField("ignoreParentGroups"), nullptr);
    EXPECT_NE(registry.Find("UiKeepAbove")->FindField("below"), nullptr);
    // Must be changed whenever RegisterUiComponents gains or loses a component.
    EXPECT_EQ(registry.Names().size(), 18u);
}

}  // namespace
