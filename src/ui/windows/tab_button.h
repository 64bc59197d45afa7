#pragma once

#include "engine/scene/action_call.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <vector>

namespace engine {
class Button;
class SceneObject;
class UiImage;
}  // namespace engine

namespace greyfen {

class TabGroup;

/// One tab of a tab group: a click selects it, which shows its connected panel and hides the others'.
class TabButton final : public engine::Component {
public:
    static void Describe(engine::Schema<TabButton>& schema);

    /// The group found on the button's parents.
    engine::Ref<TabGroup> tabGroup;
    /// The button's own image, tinted idle or selected.
    engine::Ref<engine::UiImage> backGround;
    engine::Ref<engine::Button> button;
    /// Shown while the tab is selected.
    engine::Ref<engine::SceneObject> connectedPanel;
    /// Raised when the tab is selected and when another one takes its place.
    engine::Event<> OnSelected;
    engine::Event<> OnDeselected;

    /// Runs the authored calls and the listeners of OnSelected or OnDeselected.
    void Select();
    void Deselect();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnClick();

    std::vector<engine::ActionCall> onSelected_;
    std::vector<engine::ActionCall> onDeselected_;
};

}  // namespace greyfen
