#pragma once

#include "engine/animation/animator.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "world/targets/i_interactable.h"
#include "world/targets/interaction_type.h"
#include "world/travel/location_choose_menu.h"
#include "world/units/entity.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace greyfen {

class GuideDialogue;
class Location;

/// The guide of a camp: the sectors he leads to. A location names its guide's template, and the guide panel
/// reads the sectors of the current location's guide from there.
class GuideNPC final : public engine::Component {
public:
    static void Describe(engine::Schema<GuideNPC>& schema) {
        schema.Optional("availableLocations", &GuideNPC::availableLocations);
        schema.Optional("animator", &GuideNPC::animator);
    }

    /// The keys of the sectors he leads to, "Sector_12".
    std::vector<std::string> availableLocations;
    engine::Ref<engine::Animator> animator;

    /// The sectors that the guide of a location leads to, read from his template without building it; none
    /// when the location names no guide or the template holds none.
    static std::vector<std::string> AvailableFrom(const Location& location);

protected:
    void Start() override;
};

/// The scene service that opens the guide panel; it binds itself in its scene, and the guides of the sectors,
/// which do not see the game scene's services, reach it as the serving one.
class DialogueController final : public engine::Installer {
public:
    static void Describe(engine::Schema<DialogueController>& schema) {
        schema.Optional("guideDialogue", &DialogueController::guideDialogue);
        schema.Action("ShowGuideDialogue", &DialogueController::ShowGuideDialogue);
        schema.Action("HideGuideDialogue", &DialogueController::HideGuideDialogue);
    }

    engine::Ref<engine::SceneObject> guideDialogue;

    /// Hides the controls and shows the guide panel.
    void ShowGuideDialogue();
    /// The panel's close control: hides it and shows the controls again.
    void HideGuideDialogue();

    /// The serving controller, the newest one, or nullptr.
    static DialogueController* Instance() { return instance_.Get(); }

    void InstallBindings(engine::Container& context) override;

protected:
    void OnCreate() override;

private:
    static inline engine::Ref<DialogueController> instance_;
};

/// The guide's interaction: he talks to characters of level 3 or more, offline only.
class DialogueInterraction final : public engine::Component, public IInteractable {
public:
    static void Describe(engine::Schema<DialogueInterraction>& schema) {
        schema.Optional("interactionType", &DialogueInterraction::interactionType);
        schema.Optional("interractionIcon", &DialogueInterraction::interractionIcon);
        schema.Optional("humanoid", &DialogueInterraction::humanoid);
    }

    static constexpr int kMinLevel = 3;

    ::greyfen::InteractionType interactionType = ::greyfen::InteractionType::regular;
    std::shared_ptr<const engine::Sprite> interractionIcon;
    engine::Ref<Entity> humanoid;
    bool notInterractable = false;

    /// Keeps the controller and takes the guide's body out of the targets.
    void Init(DialogueController* dialogueController);

    // IInteractable
    void Use(Character* sender) override;
    bool NotInterractable() const override { return notInterractable; }
    void SetNotInterractable(bool value) override { notInterractable = value; }
    std::shared_ptr<const engine::Sprite> InteractIcon() const override { return interractionIcon; }
    ::greyfen::InteractionType InteractionType() const override { return interactionType; }
    void SetInteractionType(::greyfen::InteractionType value) override { interactionType = value; }
    glm::vec2 GetPosition() const override { return Owner().Position(); }
    engine::SceneObject& TargetObject() const override { return Owner(); }
    bool IsTargeted() const override { return true; }
    void SetIsTargeted(bool) override {}
    int Priority() const override { return 10; }

protected:
    void Inject(engine::Container& context) override;

private:
    engine::Ref<DialogueController> dialogueController_;
};

/// One sector button of the guide panel; its index among the panel's buttons names its sector.
class GuideLocationButton final : public engine::Component {
public:
    static void Describe(engine::Schema<GuideLocationButton>& schema) {
        schema.Optional("ChargeForLocation", &GuideLocationButton::ChargeForLocation);
        schema.Optional("LevelRequirement", &GuideLocationButton::LevelRequirement);
        schema.Optional("blockImage", &GuideLocationButton::blockImage);
        schema.Optional("YouAreHere", &GuideLocationButton::YouAreHere);
        schema.Optional("Text", &GuideLocationButton::Text);
        schema.Optional("Price", &GuideLocationButton::Price);
    }

    int ChargeForLocation = 1000;
    int LevelRequirement = 0;
    std::string SectorName = "Sector13";
    engine::Ref<engine::SceneObject> blockImage;
    engine::Ref<engine::SceneObject> YouAreHere;
    engine::Ref<engine::UiText> Text;
    /// The charge and the level needed, written in the current language each time the panel shows: "฿ 3000 · Lvl 4".
    engine::Ref<engine::UiText> Price;
    engine::Ref<engine::Button> button;
    engine::Ref<GuideDialogue> guideDialogue;
    engine::Ref<LocationChooseMenu> locationChooseMenu;

    /// The click: the travel menu takes this sector, its charge and its level, and is shown.
    void Choose();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// The guide panel: the sectors that the current location's guide reaches are open, the current one is
/// marked, the rest stay locked as authored.
class GuideDialogue final : public engine::Component {
public:
    static void Describe(engine::Schema<GuideDialogue>& schema) {
        schema.Optional("locationChooseMenu", &GuideDialogue::locationChooseMenu);
    }

    std::vector<engine::Ref<GuideLocationButton>> locationsButtons;
    engine::Ref<LocationChooseMenu> locationChooseMenu;
    std::string CurrentLocationName;

protected:
    void OnEnable() override;
};

}  // namespace greyfen
