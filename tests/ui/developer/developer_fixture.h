#pragma once

#include "engine/input/input_system.h"
#include "inventory/stats_inventory_fixture.h"
#include "ui/developer/developer_mode.h"

#include <string>
#include <vector>

namespace testing_support {

/// The player's inventory and stat block with the developer switch on and an input system to press keys.
class DeveloperTest : public StatsInventoryTest {
protected:
    DeveloperTest() : input_(engine_.AddSystem<engine::InputSystem>(engine_)) { greyfen::DeveloperMode::Set(true); }
    ~DeveloperTest() override { greyfen::DeveloperMode::Set(false); }

    /// Presses keys together for one frame (as Ctrl+C: {"Left Ctrl", "C"}), then lets them go.
    void Press(const std::vector<std::string>& keys) {
        for (const auto& key : keys) input_.InjectKey(key, true);
        Frame();
        for (const auto& key : keys) input_.InjectKey(key, false);
        Frame();
    }

    /// The units in the bag of a template id.
    int InBag(const std::string& id) { return inventory->ItemCount(id); }

    engine::InputSystem& input_;
};

}  // namespace testing_support
