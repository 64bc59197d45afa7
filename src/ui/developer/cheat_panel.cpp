/*
 * Builds a window of buttons from the item database and turns each click into a change to the
 * player's bag or stats. On creation, Fill gives each container its buttons, made from one
 * template and tied back to the panel by a CheatPanelButton. The heights are fitted last, because
 * they depend on how many buttons exist. A click then runs from the engine's Button through
 * Clicked to AddToBag, AddExp or AddSkillPoints, and each of these tests the developer switch
 * again.
 */
#include "ui/developer/cheat_panel.h"

#include "core/text/localize.h"
#include "engine/assets/instantiate.h"
#include "engine/input/input_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/random.h"
#include "engine/ui/button.h"
#include "engine/ui/column_layout.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "inventory/character_inventory.h"
#include "inventory/inventory_system_controller.h"
#include "model/items/ammo.h"
#include "model/items/artifact.h"
#include "model/items/backpack.h"
#include "model/items/chest.h"
#include "model/items/detector.h"
#include "model/items/helmet.h"
#include "model/items/item_database.h"
#include "model/items/pants.h"
#include "model/items/usable_item.h"
#include "model/items/weapon.h"
#include "player/stats/player_stats.h"
#include "ui/developer/developer_mode.h"

#include <algorithm>
#include <cmath>

namespace greyfen {
namespace {

constexpr engine::Color kCyan{0, 1, 1, 1};
constexpr engine::Color kMagenta{1, 0, 1, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kYellow{1, 235.0f / 255, 4.0f / 255, 1};
constexpr engine::Color kBlue{0, 0, 1, 1};
constexpr engine::Color kRed{1, 0, 0, 1};
// Used only for groups whose colour is too dark for the template's own text colour; see the
// brightness test in AddButton.
constexpr engine::Color kLightLabel{0.9f, 0.89f, 0.83f, 1};

}  // namespace

// Runs when the engine's Button fires. Item and action are read at the time of the click, so the
// fill code may set them after the listener is bound.
void CheatPanelButton::Clicked() {
    if (!panel) return;
    switch (action) {
        // The default action, so an item button needs only its item set; with an empty item the
        // click does nothing.
        case Action::addItem:
            if (item) panel->AddToBag(*item);
            break;
        case Action::addExp:
            panel->AddExp();
            break;
        case Action::addSkillPoints:
            panel->AddSkillPoints();
            break;
        case Action::none:
            break;
    }
}

// Only the button template is required. Each optional reference is tested before use, so a layout
// may leave out a container, the window or the scrolling column.
void CheatPanel::Describe(engine::Schema<CheatPanel>& schema) {
    schema.Required("itemPref", &CheatPanel::itemPref);
    schema.Optional("equipmentPanel", &CheatPanel::equipmentPanel);
    schema.Optional("weaponPanel", &CheatPanel::weaponPanel);
    schema.Optional("ammoPanel", &CheatPanel::ammoPanel);
    schema.Optional("artsPanel", &CheatPanel::artsPanel);
    schema.Optional("moneyExp", &CheatPanel::moneyExp);
    schema.Optional("consumablePanel", &CheatPanel::consumablePanel);
    schema.Optional("window", &CheatPanel::window);
    schema.Optional("content", &CheatPanel::content);
    schema.Action("Toggle", &CheatPanel::Toggle);
}

void CheatPanel::Inject(engine::Container& container) {
    // A reference that is already set wins over the container's. Without a controller the panel
    // still builds, and AddToBag returns early.
    if (!_inventorySystemController) _inventorySystemController = container.TryResolve<InventorySystemController>();
}

// The buttons are made once, here. Turning the switch on later does not fill a panel that already
// exists; Fill must then be called.
void CheatPanel::OnCreate() {
    if (DeveloperMode::IsOn()) Fill();
}

void CheatPanel::Update() {
    if (!DeveloperMode::IsOn()) return;
    if (const auto* input = engine::Engine::Current().GetSystem<engine::InputSystem>()) HandleKeys(*input);
}

void CheatPanel::HandleKeys(const engine::InputSystem& input) {
    if (DeveloperMode::KeyPressed(input, "P")) Toggle();
}

void CheatPanel::Toggle() {
    // Reads the window's own flag instead of keeping a copy, so the toggle stays right when
    // something else has shown or hidden the window.
    if (window) window->SetActive(!window->ActiveSelf());
}

// The containers do not depend on each other, but FitHeights must follow all of them because it
// counts the buttons they received.
void CheatPanel::Fill() {
    for (ContainerType type : {ContainerType::Equip, ContainerType::Weapon, ContainerType::Ammo,
                               ContainerType::ArtsAndItems, ContainerType::MoneyExp, ContainerType::Consumable})
        FillContainer(type);
    FitHeights();
}

engine::SceneObject* CheatPanel::ContainerOf(ContainerType type) const {
    switch (type) {
        case ContainerType::Equip:
            return equipmentPanel.Get();
        case ContainerType::ArtsAndItems:
            return artsPanel.Get();
        case ContainerType::MoneyExp:
            return moneyExp.Get();
        case ContainerType::Weapon:
            return weaponPanel.Get();
        case ContainerType::Consumable:
            return consumablePanel.Get();
        case ContainerType::Ammo:
            return ammoPanel.Get();
    }
    // Reached only by a value outside the enum; each listed kind returns above, possibly with
    // nullptr for an unset reference.
    return nullptr;
}

// Calling this again rebuilds the container instead of doubling its buttons, but the heights stay
// as they were until FitHeights runs.
void CheatPanel::FillContainer(ContainerType type) {
    engine::SceneObject* container = ContainerOf(type);
    if (!container) return;
    // The test comes before the decrement, so three children are visited as 2, 1, 0 and an empty
    // container is skipped. Going backwards keeps the remaining indices valid even if a child
    // leaves the list at once.
    for (std::size_t index = container->ChildCount(); index-- > 0;) container->Child(index).Destroy();

    switch (type) {
        case ContainerType::Equip:
            // The order of the groups is the order of the buttons. Group keeps a reference to the
            // type_info, which is valid because those objects live until the program ends.
            for (const Group& group :
                 {Group{typeid(Chest), kCyan}, Group{typeid(Pants), kMagenta}, Group{typeid(Helmet), kGreen},
                  Group{typeid(Backpack), kYellow}, Group{typeid(Detector), kBlue}})
                AddItemButtons(*container, group);
            break;
        case ContainerType::Weapon:
            AddItemButtons(*container, {typeid(AdditiveWeapon), kCyan});
            AddItemButtons(*container, {typeid(MainWeapon), kGreen});
            break;
        case ContainerType::Ammo:
            AddItemButtons(*container, {typeid(Ammo), kMagenta});
            break;
        case ContainerType::ArtsAndItems:
            AddItemButtons(*container, {typeid(Artifact), kBlue});
            break;
        case ContainerType::Consumable:
            AddItemButtons(*container, {typeid(UsableItem), kYellow});
            break;
        // These buttons carry no item, so each one must replace the default addItem action.
        case ContainerType::MoneyExp:
            if (auto* button = AddButton(*container, L::Localize("Developer.AddExp"), kCyan))
                button->action = CheatPanelButton::Action::addExp;
            if (auto* button = AddButton(*container, L::Localize("Developer.AddSkillPoints"), kCyan))
                button->action = CheatPanelButton::Action::addSkillPoints;
            // What this one should do is still open: it does nothing.
            if (auto* button = AddButton(*container, L::Localize("Developer.Level100"), kRed))
                button->action = CheatPanelButton::Action::none;
            break;
    }
}

void CheatPanel::AddItemButtons(engine::SceneObject& container, const Group& group) {
    for (const auto& item : ItemDatabase::Items()) {
        // The null test has to come first: typeid on a dereferenced null pointer throws
        // std::bad_typeid.
        if (!item || typeid(*item) != group.type) continue;  // the class itself, not its kinds
        std::string label = item->itemName;
        // An item without a name is labelled with the name of its icon; with neither, the label
        // stays empty.
        if (label.empty() && item->icon) label = item->icon->name;
        if (auto* button = AddButton(container, label, group.color)) {
            // The button shares the database's template; a copy is made only when the click
            // reaches AddToBag.
            button->item = item;
            button->Owner().SetName(item->ID());  // so that a tester can name the button of an item
        }
    }
}

// Makes one button and returns its CheatPanelButton, so that the caller can set the item or the
// action. Text, image and Button are each optional in the template.
CheatPanelButton* CheatPanel::AddButton(engine::SceneObject& container, const std::string& label, engine::Color color) {
    engine::SceneObject& made = engine::Instantiate(itemPref, container);
    if (auto* text = made.GetComponentInChildren<engine::UiText>(true)) {
        text->SetText(label);
        // The label stays readable on every group colour: dark on the light ones, light on the dark blue.
        const float brightness = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
        // Blue gives 0.114 and red 0.299, so both take the light label. Magenta, at 0.413, is just
        // above the limit and keeps the template's text colour, as do green, cyan and yellow.
        if (brightness < 0.4f) text->SetColor(kLightLabel);
    }
    if (auto* image = made.GetComponent<engine::UiImage>()) image->SetColor(color);
    auto* clicker = made.GetComponent<CheatPanelButton>();
    // The template may already carry the component; adding it only when absent avoids a second
    // one.
    if (!clicker) clicker = &made.AddComponent<CheatPanelButton>();
    clicker->panel = this;
    if (auto* button = made.GetComponent<engine::Button>()) {
        // Drops the listeners that came with the template, so that a click runs Clicked alone.
        button->OnClick.Clear();
        button->OnClick.Add(clicker, &CheatPanelButton::Clicked);
    }
    return clicker;
}

// Works from the inside out: first each grid container from its button count, then the column from
// the new heights of its children.
void CheatPanel::FitHeights() {
    for (engine::SceneObject* container : {equipmentPanel.Get(), weaponPanel.Get(), ammoPanel.Get(), artsPanel.Get(),
                                           moneyExp.Get(), consumablePanel.Get()}) {
        if (!container) continue;
        auto* grid = container->GetComponent<engine::GridLayout>();
        auto* rect = container->GetComponent<engine::UiRect>();
        // The column count is a divisor below, so zero must be ruled out here.
        if (!grid || !rect || grid->Columns() <= 0) continue;
        int count = 0;
        // Children that FillContainer has destroyed may still be in the list, and counting them
        // would make the container too tall.
        for (std::size_t index = 0; index < container->ChildCount(); ++index)
            if (!container->Child(index).Destroying()) ++count;
        // Division rounded up: 7 buttons in 3 columns give (7 + 2) / 3 = 3 rows. An empty
        // container still gets the height of one row.
        const int rows = std::max(1, (count + grid->Columns() - 1) / grid->Columns());
        const engine::Padding& padding = grid->GetPadding();
        // The width is kept. Three rows take three cell heights but only two spacings, plus the
        // padding.
        rect->SetSize({rect->Size().x, padding.top + padding.bottom + static_cast<float>(rows) * grid->CellSize().y +
                                           static_cast<float>(rows - 1) * grid->Spacing().y});
    }
    if (!content) return;
    auto* column = content->GetComponent<engine::ColumnLayout>();
    auto* rect = content->GetComponent<engine::UiRect>();
    if (!column || !rect) return;
    float height = column->GetPadding().top + column->GetPadding().bottom;
    int shown = 0;
    for (std::size_t index = 0; index < content->ChildCount(); ++index) {
        const engine::SceneObject& child = content->Child(index);
        const auto* childRect = child.GetComponent<engine::UiRect>();
        // Hidden children and those without a rectangle add neither height nor spacing.
        if (!childRect || !child.ActiveSelf()) continue;
        height += childRect->Size().y;
        ++shown;
    }
    // One gap fewer than the children shown; the lower bound of 0 prevents a negative gap when
    // none are.
    height += static_cast<float>(std::max(0, shown - 1)) * column->Spacing();
    rect->SetSize({rect->Size().x, height});
}

void CheatPanel::AddToBag(const Item& item) {
    if (!DeveloperMode::IsOn() || !_inventorySystemController) return;
    CharacterInventory* inventory = _inventorySystemController->characterInventory.Get();
    if (!inventory) return;
    auto copy = item.GetCopy();
    if (!copy) return;
    copy->hash = engine::Random::Shared().Range(0, 99999);
    // The type and the stack size are read from the template, not from the copy, which is moved
    // away in the same call.
    if (dynamic_cast<const Ammo*>(&item))
        inventory->AddItem(std::move(copy), item.maximumStacks);
    else
        inventory->AddItem(std::move(copy));
}

void CheatPanel::AddExp() {
    if (PlayerStats* stats = PlayerStats::Instance(); stats && DeveloperMode::IsOn()) stats->AddExp(1000);
}

// No amount is passed, so PlayerStats decides how many points one click gives.
void CheatPanel::AddSkillPoints() {
    if (PlayerStats* stats = PlayerStats::Instance(); stats && DeveloperMode::IsOn()) stats->AddSkillPoints();
}

}  // namespace greyfen
