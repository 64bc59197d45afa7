#pragma once

#include "engine/scene/object.h"
#include "quests/main_quests/steps/quest_step.h"

#include <glm/vec2.hpp>

#include <string>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace greyfen {

/// Finishes when the character enters its place's trigger zone, which stands at the marker in its sector.
class VisitLocationQuestStep final : public QuestStep {
public:
    static void Describe(engine::Schema<VisitLocationQuestStep>& schema);

    /// The template of the zone used when the step names none.
    static constexpr const char* kDefaultZone = "templates/quests/trigger_zone.json";

    std::string LocationNameKey;
    /// The template of the zone placed in the sector.
    std::string TriggerZone;
    /// Where the quest marker and the zone stand.
    glm::vec2 markPoint{0, 0};
    /// The sector scene ("Sector13") in which the zone stands.
    std::string sector;

    /// The zone placed for the step, or nullptr.
    engine::SceneObject* Zone() const;

    void SetQuestStepState(const std::string& state) override;
    std::string ComposeDescription() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string Sector() const override { return sector; }
    void CreateSceneObjects(engine::Scene& scene) override;

private:
    void LocationVisited(const std::string& location);

    engine::Ref<engine::SceneObject> zone_;
};

}  // namespace greyfen
