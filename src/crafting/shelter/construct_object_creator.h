#pragma once

#include "crafting/shelter/construct_object_data_container.h"
#include "crafting/shelter/shelter_prefabs.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AssetStore;
class Button;
class SceneObject;
class UiImage;
class UiText;
struct Sprite;
}  // namespace engine

namespace greyfen {

class CreateButton;
class ShelterSection;

/// The preview of the chosen object: its picture, name and description, and the button that builds it.
class ObjectToCreateUI : public engine::Component {
public:
    static void Describe(engine::Schema<ObjectToCreateUI>& schema);

    engine::Ref<engine::UiImage> image;
    engine::Ref<CreateButton> currentButton;
    engine::Ref<engine::Button> panelButton;
    engine::Ref<engine::UiText> Title;
    engine::Ref<engine::UiText> Description;

    /// Shows the choice of that button; the confirming button builds it.
    void SetObject(std::shared_ptr<const engine::Sprite> sprite, CreateButton* button);

protected:
    void OnDisable() override;

private:
    void Confirm();
};

/// One choice of the builder: pressing it previews its object, the preview's button builds it.
class CreateButton : public engine::Component {
public:
    static void Describe(engine::Schema<CreateButton>& schema);

    /// Raised with the template's path when the choice is confirmed.
    engine::Event<std::string> OnConstructObjectCreated;
    ShelterChoice constructObjectToCreate;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::UiText> buttonText;
    engine::Ref<ObjectToCreateUI> objectToCreateUI;

    void SetButton(ShelterChoice choice, ObjectToCreateUI* preview);
    void ShowPanel();
    void InvokeOncreate();

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

/// The panel that builds a shelter object on a free spot: one button for each object that the spot's kind
/// offers. Building costs nothing; the object takes the spot's id and the section stores itself at once.
class ConstructObjectCreator : public engine::Component {
public:
    static void Describe(engine::Schema<ConstructObjectCreator>& schema);

    /// Every section of the scene, found when the builder first starts.
    std::vector<engine::Ref<ShelterSection>> sections;
    /// The template of a choice button.
    std::string buttonPrefab;
    engine::Ref<engine::SceneObject> createButtonParent;
    engine::Ref<engine::SceneObject> currentParent;
    glm::vec2 currentPosition{0.0F, 0.0F};
    engine::Ref<ConstructObjectDataContainer> currentEmptyObject;
    engine::Ref<ShelterSection> currentSection;
    std::vector<engine::Ref<CreateButton>> buttonsToCreate;
    engine::Ref<ObjectToCreateUI> objectToCreateUI;

    /// The free spot to build on; the buttons are built for its kind.
    void SetCurrentEmptyObject(ConstructObjectDataContainer* emptyObject);
    /// Builds the template of that path on the current spot.
    void CreateConstructObject(std::string templatePath);
    /// A name of the type not yet worn in the current section, in any letter case.
    std::string CreateName(const std::string& typeName) const;
    /// Hides the builder.
    void Close();

protected:
    void Inject(engine::Container& container) override;
    void Start() override;
    void OnDisable() override;

private:
    engine::AssetStore* Assets() const;
    void FindSections();

    engine::AssetStore* assets_ = nullptr;
};

}  // namespace greyfen
