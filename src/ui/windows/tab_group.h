#pragma once

#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace greyfen {

class TabButton;

/// A strip of tabs that switch their connected panels, one shown at a time. The first tab is the default:
/// it is selected whenever the group starts or is shown again.
class TabGroup final : public engine::Component {
public:
    static void Describe(engine::Schema<TabGroup>& schema);

    std::vector<engine::Ref<TabButton>> tabButtons;
    engine::Color tabIdle = engine::Color::White();
    engine::Color tabSelected{0.5f, 0.5f, 0.5f, 1};
    engine::Ref<TabButton> selectedTab;

    /// Plays the press sound, deselects the previous tab, selects this one and shows only its panel.
    void OnTabSelected(TabButton* button);
    /// Shows the selected tab's panel; every other tab turns idle and its panel hides.
    void ResetTabs();
    /// Every tab's background turns idle.
    void ResetAllTabs();
    /// Appends a tab to the group.
    void Subscribe(TabButton* button);
    /// Selects the first tab.
    void SwitchToInventoryTab();
    /// Selects the tab whose panel that is; false, changing nothing, when no tab shows it.
    bool SelectPanel(const engine::SceneObject* panel);

protected:
    void OnEnable() override;
    void Start() override;
};

}  // namespace greyfen
