#include "pilot/showcase/enter_sector.h"

#include "pilot/pilot.h"

#include "app/game.h"
#include "core/saves/load_resources.h"
#include "core/saves/save_load.h"
#include "engine/assets/data_asset.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "online/bar/bar_load_panel.h"
#include "online/rooms/room_connection.h"
#include "player/classes/class_data.h"
#include "player/spawn/player_factory.h"
#include "ui/menu/creation/character_create.h"
#include "world/locations/scene_transaction.h"

#include <stdexcept>

namespace pilot {

std::shared_ptr<greyfen::SessionData> StalkerRecord(Pilot& pilot, const std::string& name,
                                                    greyfen::SessionData::DefaultSkin skin,
                                                    const std::string& characterClass) {
    const auto preset =
        engine::LoadData<greyfen::ClassData>(pilot.GetGame().Assets(), "classes/" + characterClass + ".json");
    return std::make_shared<greyfen::SessionData>(greyfen::CharacterCreate::BuildRecord(*preset, name, skin));
}

void EnterSector(Pilot& pilot, const std::shared_ptr<greyfen::SessionData>& record, const std::string& scene) {
    // The bar's door makes the bar the current location before its scene loads. Without that the character would
    // stand in the first sector's location inside the bar, and the first sector's save zone, far outside the
    // bar's walls, is where the game places it once its room is joined.
    if (!record->CurrentSector && scene == greyfen::RoomConnection::kBarScene) record->CurrentSector = scene;
    if (greyfen::SaveLoad::CheckCharacterName(record->CharacterName).Ok()) greyfen::SaveLoad::CreateNewSave(*record);
    greyfen::LoadResources::SetCurrentSessionData(record);
    auto* transaction = engine::Engine::Current().Scenes().FindComponent<greyfen::SceneTransaction>(true);
    if (!transaction) throw std::runtime_error("the run has no scene switcher");
    transaction->LoadScene(scene);
    pilot.Wait(transaction->waitTimeAfterLoad + 2 * transaction->animationDuration + 4);
    if (!greyfen::PlayerFactory::LocalCharacter()) throw std::runtime_error("no character arrived in the sector");
}

namespace {

bool SceneChangeOver() {
    if (!greyfen::SceneTransaction::IsLoaded() || !greyfen::PlayerFactory::LocalCharacter()) return false;
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    for (const greyfen::SceneTransaction* transaction : scenes.FindComponents<greyfen::SceneTransaction>(true))
        if (transaction->PanelAlpha() > 0) return false;
    for (const greyfen::BarLoadPanel* panel : scenes.FindComponents<greyfen::BarLoadPanel>(true))
        if (panel->LoadPanel && panel->LoadPanel->ActiveInHierarchy()) return false;
    return true;
}

}  // namespace

void WaitForScene(Pilot& pilot, double timeout, double settle) {
    // A room's join loads a scene and then the sector on top: the change is over only once nothing has begun
    // again for the whole settling time.
    constexpr double kStep = 0.25;
    double waited = 0;
    double calm = 0;
    while (calm < settle) {
        if (waited >= timeout) throw std::runtime_error("the scene change did not end in time");
        pilot.Wait(kStep);
        waited += kStep;
        calm = SceneChangeOver() ? calm + kStep : 0;
    }
}

}  // namespace pilot
