#pragma once

#include "crafting/shelter/construct_object_data_container.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <string>

namespace engine {
class Button;
class SceneObject;
class UiText;
}  // namespace engine

namespace greyfen {

class Message;
class ShelterSection;

/// The panel that upgrades or removes a built shelter object. An upgrade only tells that a blueprint is
/// needed; a removal, once confirmed, puts a free spot back with the object's id (a workbench's items go).
class ConstructObjectAdjustmentPanel : public engine::Component {
public:
    static void Describe(engine::Schema<ConstructObjectAdjustmentPanel>& schema);

    static constexpr const char* kFreeSpotName = "Free spot";

    engine::Ref<ConstructObjectDataContainer> CurrentConstructObject;
    engine::Ref<ShelterSection> currentSection;
    /// The template of a free spot.
    std::string emptyObjectPrefab;
    engine::Ref<engine::UiText> UpgradeDesc;
    engine::Ref<engine::SceneObject> parent;
    engine::Ref<engine::Button> upgradeButton;

    /// The object that the panel works on.
    void SetCurrentWorkbench(ConstructObjectDataContainer* constructObject);
    /// Tells that a blueprint is needed; nothing changes.
    void UpgradeConstructObject();
    /// Asks before removing the object.
    void DeleteConstuctObject();
    /// Removes the object and puts a free spot in its place.
    void DeleteCurentObjectConfirmed();
    /// The confirmed deletion of the object that the question named, wherever the panel is now.
    void DeleteConfirmed(ConstructObjectDataContainer& object);
    /// Hides the panel.
    void Close();

protected:
    void OnDisable() override;

private:
    /// A free spot in the old object's place, added to the section's list; none when it cannot be made.
    ConstructObjectDataContainer* CreateEmptyObject(ConstructObjectDataContainer& old);
    /// Hides the panel and tells that nothing was deleted.
    void NotDeleted();

    /// The open "delete?" question: it goes with the panel, so that no answer deletes once the panel is gone.
    engine::Ref<Message> question_;
};

}  // namespace greyfen
