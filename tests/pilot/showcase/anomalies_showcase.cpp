/*
 * Sets up two scenes around a row of five anomalies in the camp. Both start from
 * AnomaliesInTheCamp, which loads the title scene and enters the camp anew, and then change single
 * anomalies through their Sync methods. The field needs nothing more, while the capture game also
 * puts a detector in the character's hands and is closed again by a function of its own.
 */
#include "pilot/showcase/anomalies_showcase.h"

#include "pilot/pilot.h"
#include "pilot/showcase/needs_showcase.h"

#include "core/events/global_events.h"
#include "engine/assets/instantiate.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "inventory/character_equipment.h"
#include "inventory/equipment_slot.h"
#include "inventory/inventory_system_controller.h"
#include "model/items/artifact.h"
#include "model/items/detector.h"
#include "player/character/character.h"
#include "player/combat/active_tool.h"
#include "player/spawn/player_factory.h"
#include "ui/switchboard/ui_global_controller.h"
#include "world/anomalies/anomaly_base.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace pilot {
namespace {

/// The five kinds in a row east of the character, in the camp; by kind.
std::vector<greyfen::AnomalyBase*> AnomaliesInTheCamp(Pilot& pilot) {
    pilot.LoadScene("Title");
    EnterCamp(pilot);
    greyfen::Character* character = greyfen::PlayerFactory::LocalCharacter();
    if (!character) throw std::runtime_error("no character");
    const glm::vec2 at = character->Owner().Position();
    std::vector<greyfen::AnomalyBase*> made;
    // The offsets run -7, -3.5, 0, 3.5 and 7, so the electric one, third in the row, shares the
    // character's x.
    float x = -7;
    // The order is a contract with the callers, which pick by index: 0 is chemical, 1
    // gravitational, 2 electric, 3 fire and 4 frost.
    for (const char* kind : {"chemical", "gravitational", "electric", "fire", "frost"}) {
        engine::SceneObject& object =
            engine::Instantiate(std::string("templates/world/anomalies/anomaly_") + kind + ".json",
                                character->Owner().GetScene(), at + glm::vec2(x, -3.5f));
        auto* anomaly = object.GetComponent<greyfen::AnomalyBase>();
        if (!anomaly) throw std::runtime_error(std::string("no anomaly of ") + kind);
        made.push_back(anomaly);
        x += 3.5f;
    }
    pilot.Wait(0.3);
    return made;
}

// Index 3, the fire anomaly, is left as it was made, for comparison with the changed ones.
void ShowField(Pilot& pilot) {
    const auto anomalies = AnomaliesInTheCamp(pilot);
    anomalies[1]->SyncArtifact("knot");
    anomalies[2]->SyncArtifact("coil");
    anomalies[2]->SyncIsBeingCaptured(true);
    anomalies[4]->SyncCaptured();
    pilot.Wait(0.7);
}

void ShowCaptureGame(Pilot& pilot) {
    const auto anomalies = AnomaliesInTheCamp(pilot);
    greyfen::Character* character = greyfen::PlayerFactory::LocalCharacter();
    greyfen::ActiveTool* hands = greyfen::ActiveTool::Singleton();
    const auto* controller = character ? character->InventorySystemController.Get() : nullptr;
    auto* worn = controller ? controller->characterEquipment.Get() : nullptr;
    std::shared_ptr<greyfen::Detector> detector;
    // The cast gives null for an empty slot or another item, and both are passed over. With
    // several detectors worn, the last one is taken.
    if (worn)
        for (const greyfen::EquipmentSlot* slot : worn->EquipmentSlots())
            if (auto found = std::dynamic_pointer_cast<greyfen::Detector>(slot->GetItem())) detector = found;
    if (!hands || !detector) throw std::runtime_error("no detector to hold");
    hands->SetItem(detector);
    detector->Charge = 24;
    greyfen::AnomalyBase& anomaly = *anomalies[0];
    anomaly.SyncArtifact("mireglass");
    anomaly.SyncArtifactSpeed(60);
    // The artifact must have been synced first, because the event carries the pointer that the
    // anomaly holds at this moment.
    greyfen::GlobalEvents::SendOnDetectorGameStarted(anomaly.artifact.get(), &anomaly);
    pilot.Wait(1.5);
}

void CloseCaptureGame(Pilot&) {
    // Without a board there is nothing to close, and the call passes quietly.
    if (greyfen::UIGlobalController* board = greyfen::UIGlobalController::Instance()) board->ResetCapturing();
}

}  // namespace

std::vector<MenuShowcase> AnomaliesShowcases() {
    return {{"field", ShowField}, {"capture", ShowCaptureGame, CloseCaptureGame}};
}

}  // namespace pilot
