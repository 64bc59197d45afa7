#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "inventory/base_item_slot.h"

#include <memory>

namespace greyfen {

/// The panel of the toolset repair: its tool slot holds the toolset in use.
class ToolsetPanel : public engine::Component {
public:
    ToolsetPanel();
    ~ToolsetPanel() override;

    std::unique_ptr<BaseItemSlot> toolSlot;

    /// The panel of the scene, shown or hidden, or nullptr.
    static ToolsetPanel* Singleton();

    /// Shows the panel.
    void Open();

    static void Describe(engine::Schema<ToolsetPanel>& schema);

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace greyfen
