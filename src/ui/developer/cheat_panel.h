#pragma once

#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {
class InputSystem;
class SceneObject;
}  // namespace engine

namespace greyfen {

class CheatPanel;
class InventorySystemController;
class Item;

/// One button of the cheat panel: a click adds a copy of its item to the bag, or runs its panel action.
class CheatPanelButton final : public engine::Component {
public:
    enum class Action { addItem, addExp, addSkillPoints, none };

    static void Describe(engine::Schema<CheatPanelButton>&) {}

    std::shared_ptr<const Item> item;
    Action action = Action::addItem;
    engine::Ref<CheatPanel> panel;

    void Clicked();
};

/// The developer's panel of buttons: one for each item template of the worn, weapon, ammunition, artifact
/// and consumable kinds, coloured by kind, and three for experience and skill points. Ctrl+P shows and hides
/// its window. Only with the developer switch on; otherwise it builds nothing.
class CheatPanel final : public engine::Component {
public:
    enum class ContainerType { Equip, ArtsAndItems, MoneyExp, Weapon, Consumable, Ammo };

    static void Describe(engine::Schema<CheatPanel>& schema);

    /// The button template.
    std::string itemPref;
    engine::Ref<InventorySystemController> _inventorySystemController;
    engine::Ref<engine::SceneObject> equipmentPanel, weaponPanel, ammoPanel, artsPanel, moneyExp, consumablePanel;
    /// The window that Ctrl+P shows and hides (authored).
    engine::Ref<engine::SceneObject> window;
    /// The column that holds the containers, sized to them so that it scrolls (authored).
    engine::Ref<engine::SceneObject> content;

    /// Fills every container: equipment, weapons, ammunition, artifacts, money and experience, consumables.
    void Fill();
    /// Empties a container (last child first) and gives it its buttons.
    void FillContainer(ContainerType type);
    /// Shows or hides the window.
    void Toggle();

    /// A copy of the item, with a random hash from 0 to 99998, into the bag: ammunition a whole stack at once.
    void AddToBag(const Item& item);
    void AddExp();
    void AddSkillPoints();

    /// One frame of the keys; Update calls it.
    void HandleKeys(const engine::InputSystem& input);

protected:
    void Inject(engine::Container& container) override;
    void OnCreate() override;
    void Update() override;

private:
    struct Group {
        const std::type_info& type;
        engine::Color color;
    };

    engine::SceneObject* ContainerOf(ContainerType type) const;
    void AddItemButtons(engine::SceneObject& container, const Group& group);
    CheatPanelButton* AddButton(engine::SceneObject& container, const std::string& label, engine::Color color);
    /// Gives a container of a grid the height of its buttons, and the column the height of its children.
    void FitHeights();
};

}  // namespace greyfen
