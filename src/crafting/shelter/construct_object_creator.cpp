/*
 * Lets the player pick a shelter object for a free spot and builds it there. SetCurrentEmptyObject
 * remembers the spot and makes a CreateButton for each template of the wall or floor list. A click
 * on a choice hands it to the ObjectToCreateUI preview, whose confirm button calls back
 * InvokeOncreate; that raises the template's path to CreateConstructObject, which builds the
 * object, puts it into the section's list in place of the spot and stores the list. Closing hides
 * the panel, and OnDisable then destroys the choices, so SetCurrentEmptyObject has to run again
 * for the next opening.
 */
#include "crafting/shelter/construct_object_creator.h"

#include "core/events/action_type.h"
#include "core/popups/messenger.h"
#include "core/saves/save_load.h"
#include "core/text/localize.h"
#include "crafting/shelter/shelter_section.h"
#include "crafting/workbench/workbench_object.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/instantiate.h"
#include "engine/render/text/utf8.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "quests/main_quests/main_quest_helper.h"
#include "ui/switchboard/ui_global_controller.h"

#include <algorithm>
#include <cctype>

namespace greyfen {
namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    // The size is compared first because std::equal reads as many characters of b as a has. The
    // cast matters too: tolower is undefined for negative char values other than EOF. "Bed_7" and
    // "bed_7" are equal here.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string TypeName(ConstructObjectDataContainer::TypeEnum type) {
    for (const auto& [value, name] : engine::EnumNames<ConstructObjectDataContainer::TypeEnum>::values)
        if (value == type) return name;
    // A type without a registered name gives an empty string, so CreateName would then yield a
    // name such as "_42".
    return {};
}

}  // namespace

// --- The preview ------------------------------------------------------------------------------------------

void ObjectToCreateUI::SetObject(std::shared_ptr<const engine::Sprite> sprite, CreateButton* button) {
    currentButton = button;
    if (engine::Button* confirm = panelButton.Get()) {
        confirm->Owner().SetActive(true);
        // Confirm is added anew for each choice shown; without the clearing, one click could call
        // it several times.
        confirm->OnClick.Clear();
        confirm->OnClick.Add(this, &ObjectToCreateUI::Confirm);
    }
    if (engine::UiImage* picture = image.Get()) {
        picture->SetSprite(std::move(sprite));
        engine::Color color = picture->GetColor();
        // Undoes the zero alpha that OnDisable leaves, which would keep the new picture invisible.
        color.a = 1;
        picture->SetColor(color);
    }
    const std::string namekey = button ? button->constructObjectToCreate.Namekey : std::string();
    // The name reads after "Build" in the button; standing alone as the title it starts with a capital.
    if (engine::UiText* title = Title.Get())
        title->SetText(engine::UpperFirstLetter(L::Localize("DescWords." + namekey)));
    if (engine::UiText* description = Description.Get()) description->SetText(L::Localize("DescItem." + namekey));
}

void ObjectToCreateUI::Confirm() {
    // The button is reached through a reference that OnDisable resets, so a click without a chosen
    // object does nothing.
    if (CreateButton* button = currentButton.Get()) button->InvokeOncreate();
}

void ObjectToCreateUI::OnDisable() {
    currentButton.Reset();
    if (engine::Button* confirm = panelButton.Get()) confirm->Owner().SetActive(false);
    if (engine::UiImage* picture = image.Get()) {
        picture->SetSprite(nullptr);
        engine::Color color = picture->GetColor();
        color.a = 0;
        picture->SetColor(color);
    }
    if (engine::UiText* title = Title.Get()) title->SetText("");
    if (engine::UiText* description = Description.Get()) description->SetText("");
}

void ObjectToCreateUI::Describe(engine::Schema<ObjectToCreateUI>& schema) {
    schema.Optional("image", &ObjectToCreateUI::image);
    schema.Optional("panelButton", &ObjectToCreateUI::panelButton);
    schema.Optional("Title", &ObjectToCreateUI::Title);
    schema.Optional("Description", &ObjectToCreateUI::Description);
}

// --- One choice -------------------------------------------------------------------------------------------

void CreateButton::OnCreate() {
    if (!button) button = Owner().GetComponent<engine::Button>();
    if (!buttonText) buttonText = Owner().GetComponentInChildren<engine::UiText>(true);
}

void CreateButton::OnDestroy() {
    if (engine::Button* own = button.Get()) own->OnClick.Clear();
}

void CreateButton::SetButton(ShelterChoice choice, ObjectToCreateUI* preview) {
    constructObjectToCreate = std::move(choice);
    if (engine::Button* own = button.Get()) {
        // Leaves ShowPanel as the single handler, also when the same button is given a second
        // choice.
        own->OnClick.Clear();
        own->OnClick.Add(this, &CreateButton::ShowPanel);
    }
    if (engine::UiText* text = buttonText.Get())
        text->SetText(L::Localize("DescWords.Create") + " " +
                      L::Localize("DescWords." + constructObjectToCreate.Namekey));
    objectToCreateUI = preview;
}

void CreateButton::ShowPanel() {
    if (ObjectToCreateUI* preview = objectToCreateUI.Get())
        preview->SetObject(constructObjectToCreate.ObjectSprite, this);
}

// Passes on the path alone; the builder already knows the spot, its parent and its position.
void CreateButton::InvokeOncreate() { OnConstructObjectCreated.Raise(constructObjectToCreate.path); }

void CreateButton::Describe(engine::Schema<CreateButton>& schema) {
    schema.Optional("button", &CreateButton::button);
    schema.Optional("buttonText", &CreateButton::buttonText);
    schema.Action("ShowPanel", &CreateButton::ShowPanel);
    schema.Action("InvokeOncreate", &CreateButton::InvokeOncreate);
}

// --- The builder ------------------------------------------------------------------------------------------

void ConstructObjectCreator::Inject(engine::Container& container) {
    assets_ = container.TryResolve<engine::AssetStore>();
}

engine::AssetStore* ConstructObjectCreator::Assets() const {
    if (assets_) return assets_;
    // Covers a builder whose injection has not run or found no store: the store is then looked up
    // at each call and may still be null.
    return Owner().ContextForInjection().TryResolve<engine::AssetStore>();
}

void ConstructObjectCreator::Start() { FindSections(); }

void ConstructObjectCreator::FindSections() { ShelterSection::Gather(sections); }

void ConstructObjectCreator::SetCurrentEmptyObject(ConstructObjectDataContainer* emptyObject) {
    // Opened again while open: the earlier spot's buttons go first.
    for (const engine::Ref<CreateButton>& made : buttonsToCreate)
        if (CreateButton* old = made.Get()) old->Owner().Destroy();
    buttonsToCreate.clear();
    currentEmptyObject = emptyObject;
    // With null the old choices are gone and the spot is empty, so CreateConstructObject refuses
    // to build; position, parent and section keep their earlier values.
    if (!emptyObject) return;
    engine::SceneObject& spot = emptyObject->Owner();
    // Taken now, because the new object is placed by these values when a choice is confirmed.
    currentPosition = spot.Position();
    currentParent = spot.Parent();
    currentSection = spot.GetComponentInParent<ShelterSection>();

    const std::shared_ptr<const ShelterPrefabs> prefabs = ShelterPrefabs::Load(Assets());
    engine::SceneObject* parent = createButtonParent.Get();
    if (!prefabs || !parent || buttonPrefab.empty()) return;
    const std::vector<std::string>& offered =
        emptyObject->constructObjectType == ConstructObjectType::wall ? prefabs->WallObjects : prefabs->FloorObjects;
    for (const std::string& path : offered) {
        // The try stands inside the loop, so a template that cannot be loaded costs its own choice
        // and the rest are still offered.
        try {
            engine::SceneObject& made = engine::Instantiate(buttonPrefab, *parent);
            CreateButton* choice = made.GetComponent<CreateButton>();
            if (!choice) choice = &made.AddComponent<CreateButton>();
            choice->SetButton(ShelterChoice::Of(path, Assets()), objectToCreateUI.Get());
            // Each choice is named by its object, so that a tester can name the button of a bed.
            if (!choice->constructObjectToCreate.Namekey.empty()) made.SetName(choice->constructObjectToCreate.Namekey);
            choice->OnConstructObjectCreated.Add(this, &ConstructObjectCreator::CreateConstructObject);
            buttonsToCreate.emplace_back(choice);
        } catch (const engine::ContentError& error) {
            engine::Log::Error("[Shelter] the builder cannot offer {}: {}", path, error.what());
        }
    }
}

std::string ConstructObjectCreator::CreateName(const std::string& typeName) const {
    const ShelterSection* section = currentSection.Get();
    for (;;) {
        // Draws again until no object of the section has the name: with "Bed_7" in the list, a
        // drawn 7 for "Bed" is rejected. Without a section the first draw is taken.
        std::string name = typeName + "_" + std::to_string(engine::Random::Shared().Range(0, 999));
        const bool taken = section && std::any_of(section->constructObjects.begin(), section->constructObjects.end(),
                                                  [&](const engine::Ref<ConstructObjectDataContainer>& object) {
                                                      return object && SameIgnoringCase(object->Namekey, name);
                                                  });
        if (!taken) return name;
    }
}

void ConstructObjectCreator::CreateConstructObject(std::string templatePath) {
    // Until the new object exists and has its container, list and spot stay untouched, so each
    // early return leaves the spot free for another try.
    ShelterSection* section = currentSection.Get();
    ConstructObjectDataContainer* spot = currentEmptyObject.Get();
    if (!section || !spot) {
        engine::Log::Warning("[Shelter] the builder has no free spot of a section to build on");
        Close();
        return;
    }
    // Falls back to the section's own object when the spot's parent is absent.
    engine::SceneObject* parent = currentParent ? currentParent.Get() : &section->Owner();
    engine::SceneObject* made = nullptr;
    try {
        made = &engine::Instantiate(templatePath, *parent, currentPosition);
    } catch (const engine::ContentError& error) {
        engine::Log::Error("[Shelter] {} cannot be built: {}", templatePath, error.what());
        Close();
        return;
    }
    ConstructObjectDataContainer* built = ShelterSection::ContainerOf(*made);
    if (!built) {
        engine::Log::Error("[Shelter] {} is no shelter object", templatePath);
        made->Destroy();
        Close();
        return;
    }
    // Named before it joins the list, so CreateName does not compare the object with itself.
    built->Namekey = CreateName(TypeName(built->type));
    made->SetName(built->Namekey);
    built->ConstructObjectId = spot->ConstructObjectId;
    built->ShelterParentId = section->id;
    // Has to come before the new object is added: both carry the same id, and a deletion by id
    // afterwards could take the new one out.
    section->DeleteConstructObjectByID(spot->ConstructObjectId);
    section->constructObjects.emplace_back(built);
    spot->Owner().Destroy();
    // Stored only once the list holds the new object instead of the spot; the result is kept for
    // the message after the panel has closed.
    bool stored = section->SaveConstructObjects();
    Close();
    if (made->GetComponent<WorkbenchObject>()) {
        // The sections are gathered afresh, then the workbenches of all of them are stored. A
        // SaveError in one is logged and marks the build as not stored, but the others still get
        // their turn.
        FindSections();
        for (const engine::Ref<ShelterSection>& each : sections)
            if (ShelterSection* other = each.Get()) try {
                    other->SaveWorkbenches();
                } catch (const SaveError& error) {
                    engine::Log::Error("[Shelter] the workbenches of section {} cannot be stored: {}", other->id,
                                       error.what());
                    stored = false;
                }
    }
    // The object stands; the player is told that it may not be there after a restart.
    if (!stored)
        if (Messenger* messenger = Messenger::Instance())
            messenger->ShowInfoMessage(L::Localize("DescWords.Attention"),
                                       L::Localize("DescWords.ShelterBuildNotSaved"));
    if (MainQuestHelper::HasNeededTypeForQuestStep(ActionType::CreateBed))
        if (Messenger* messenger = Messenger::Instance())
            messenger->ShowQuestInfoMessage(L::Localize("MainQuest.Build"), L::Localize("MainQuest.BuildDesc"),
                                            ActionType::CreateBed);
}

// Hiding is enough: the clean-up sits in OnDisable, so it also runs when something else hides the
// panel.
void ConstructObjectCreator::Close() { Owner().SetActive(false); }

void ConstructObjectCreator::OnDisable() {
    for (const engine::Ref<CreateButton>& made : buttonsToCreate)
        if (CreateButton* choice = made.Get()) {
            // Unsubscribed before it is destroyed, so a choice that is still alive for a while
            // cannot start a build.
            choice->OnConstructObjectCreated.Remove(this, &ConstructObjectCreator::CreateConstructObject);
            choice->Owner().Destroy();
        }
    buttonsToCreate.clear();
    if (UIGlobalController* switchboard = UIGlobalController::Instance()) switchboard->ActivateControlCanvas();
}

void ConstructObjectCreator::Describe(engine::Schema<ConstructObjectCreator>& schema) {
    schema.Optional("sections", &ConstructObjectCreator::sections);
    schema.Optional("buttonPrefab", &ConstructObjectCreator::buttonPrefab);
    schema.Optional("createButtonParent", &ConstructObjectCreator::createButtonParent);
    schema.Optional("objectToCreateUI", &ConstructObjectCreator::objectToCreateUI);
    schema.Action("Close", &ConstructObjectCreator::Close);
}

}  // namespace greyfen
