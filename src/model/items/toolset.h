#pragma once

#include "model/items/item.h"

namespace greyfen {

class InventorySystemController;

/// Repair tools, put into the tools panel for a repair.
class Toolset : public Item {
public:
    Toolset() = default;
    Toolset(const Toolset& other) = default;

    /// The quality of the tools.
    float Efficiency = 0;

    std::shared_ptr<Item> GetCopy() const override { return CopyOf(*this); }
    void ComposeDescription(BaseItemSlot& itemSlot) override;
    void ComposeDescription() override;

    /// Opens the tools panel with this toolset and the amount in its tool slot; false, changing nothing, when
    /// the panel is missing or refuses (a job waits).
    virtual bool Use(InventorySystemController& character, int amount);

    static void Describe(engine::RecordSchema<Toolset>& schema);
};

}  // namespace greyfen
