#pragma once

#include "engine/scene/object.h"
#include "model/items/wearable_item.h"

namespace greyfen {

class ActiveTool;

/// A wearable that the character takes into the hands through the active tool.
class Tool : public WearableItem {
public:
    Tool() = default;
    Tool(const Tool& other) = default;

    /// The active tool that last took this item into the hands; never cleared.
    engine::Ref<ActiveTool> activeTool;

    virtual ::greyfen::HandType HandType() const = 0;
    /// The item's part of an attack: nothing for a plain tool.
    virtual void Use(ActiveTool& tool) { (void)tool; }

    static void Describe(engine::RecordSchema<Tool>& schema);
};

}  // namespace greyfen
