#include "pilot/showcase/enter_sector.h"

#include "pilot/pilot.h"

#include "app/game.h"
#include "core/saves/load_resources.h"
#include "core/saves/save_load.h"
#include "engine/assets/data_asset.h"
#include "engine/scene/engine.h"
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
    if (greyfen::SaveLoad::CheckCharacterName(record->CharacterName).Ok()) greyfen::SaveLoad::CreateNewSave(*record);
    greyfen::LoadResources::SetCurrentSessionData(record);
    auto* transaction = engine::Engine::Current().Scenes().FindComponent<greyfen::SceneTransaction>(true);
    if (!transaction) throw std::runtime_error("the run has no scene switcher");
    transaction->LoadScene(scene);
    pilot.Wait(transaction->waitTimeAfterLoad + 2 * transaction->animationDuration + 4);
    if (!greyfen::PlayerFactory::LocalCharacter()) throw std::runtime_error("no character arrived in the sector");
}

}  // namespace pilot
