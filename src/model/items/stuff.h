#pragma once

#include "model/items/equipable_modifier.h"
#include "model/items/item.h"

#include <vector>

namespace greyfen {

/// Loose items: batteries (recognised by their name) and magazines (Category Magazine), whose modifiers name
/// the attributes and skill maxima they raise once per character.
class Stuff : public Item {
public:
    Stuff() = default;
    Stuff(const Stuff& other) = default;

    bool IsBattery = false;
    int CurrentCharge = 0;
    int MaxCharge = 0;
    std::vector<EquipableModifier> additiveMods;

    std::shared_ptr<Item> GetCopy() const override { return CopyOf(*this); }
    void ComposeDescription(BaseItemSlot& itemSlot) override;
    void ComposeDescription() override;

    /// Reads a magazine: raises each of its attributes by 1 and each of its skill maxima by its value, unless
    /// the character's record names that stat already, and records each stat it raised; then writes the
    /// record with the raised stats in one save.
    void OpenMagazine();
    /// A magazine of which some stat is recorded as raised for the current character.
    bool CheckIfAlreadyUsedMagazine() const;

    static void Describe(engine::RecordSchema<Stuff>& schema);
};

}  // namespace greyfen
