#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <memory>
#include <vector>

namespace engine {
class InputSystem;
}

namespace greyfen {

class CharacterInventory;
class InventorySystemController;
class Item;

/// The developer's cheat keys, each taken with Ctrl: radiation, wear, experience, reputation, money, items
/// and damage on the local player. Only with the developer switch on; otherwise it does nothing at all.
///
/// The item lists are taken from the item database: the artifacts, the weapons (the additive ones first)
/// and the modules. What the keys add to the bag are always copies, never the shared templates.
class Cheat final : public engine::Component {
public:
    static void Describe(engine::Schema<Cheat>& schema);

    /// Keeps the health need at its maximum, every frame.
    bool GodMode = false;
    engine::Ref<InventorySystemController> inventorySystemController;
    std::vector<std::shared_ptr<const Item>> artifacts;
    std::vector<std::shared_ptr<const Item>> weapons;
    std::vector<std::shared_ptr<const Item>> modifications;
    /// Added by Ctrl+R and by TestModules (authored).
    std::vector<std::shared_ptr<const Item>> WeaponsToTest;
    /// Added by Ctrl+H (authored).
    std::shared_ptr<const Item> firstAidKit;
    /// The four test creatures (NPC templates, authored), reported killed in this order by Ctrl+U: the flesh,
    /// the snork, the zombie and the swamp flesh. An empty one is skipped.
    std::string chushka;
    std::string Shnork;
    std::string Zombie;
    std::string swampChushka;

    /// Takes the inventory controller and fills the item lists; nothing while the switch is off.
    void Init(InventorySystemController* isc);

    /// One frame of the keys as the input system saw them; Update calls it.
    void HandleKeys(const engine::InputSystem& input);

    /// Adds the test weapons and every module to the bag, sets the automatic skill to 100 and adds 100 to the
    /// shotgun, sniper rifle, explosion and pistol skills.
    void TestModules();

protected:
    void Inject(engine::Container& container) override;
    void Update() override;

private:
    CharacterInventory* Bag() const;
    void AddCopyToBag(const Item& item, int count = 1);
    void AddTestItems();
    void ChangeReputations(int value);
    void ResetTestSkills();
    void LogRandomLocation();
    /// The enemy-dead event for each test creature, as if the player had killed one of each.
    void ReportTestKills();
};

}  // namespace greyfen
