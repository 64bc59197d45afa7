#include "ui/menu/session_info_card.h"

#include "core/saves/load_resources.h"
#include "core/saves/save_load.h"
#include "core/text/localize.h"
#include "engine/assets/asset_store.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/ui_text.h"
#include "player/effects/effect_type.h"
#include "ui/menu/card_doll.h"
#include "ui/menu/character_info_cards_container.h"
#include "ui/menu/creation/character_create.h"
#include "ui/menu/panels_controller.h"
#include "world/locations/current_location_manager.h"
#include "world/locations/scene_transaction.h"

#include <algorithm>
#include <array>

namespace greyfen {

void SessionInfoCard::Describe(engine::Schema<SessionInfoCard>& schema) {
    schema.Optional("charInfoPanel", &SessionInfoCard::charInfoPanel);
    schema.Optional("doll", &SessionInfoCard::doll);
    schema.Optional("levelText", &SessionInfoCard::levelText);
    schema.Optional("nameText", &SessionInfoCard::nameText);
    schema.Optional("createNewText", &SessionInfoCard::createNewText);
    schema.Action("OnClickEvent", &SessionInfoCard::OnClickEvent);
    schema.Action("DeleteCharacterData", &SessionInfoCard::DeleteCharacterData);
}

void SessionInfoCard::Inject(engine::Container& context) {
    container_ = context.TryResolve<CharacterInfoCardsContainer>();
    panels_ = context.TryResolve<PanelsController>();
    sceneTransaction_ = context.TryResolve<SceneTransaction>();
    settings_ = context.TryResolve<engine::SettingsStore>();
    assets_ = context.TryResolve<engine::AssetStore>();
}

// The menu's installer binds these; a card outside it finds them in its scene.
CharacterInfoCardsContainer* SessionInfoCard::Container() const {
    return container_ ? container_ : Owner().GetComponentInParent<CharacterInfoCardsContainer>();
}

PanelsController* SessionInfoCard::Panels() const {
    return panels_ ? panels_ : Owner().GetScene().FindComponent<PanelsController>();
}

SceneTransaction* SessionInfoCard::Transaction() const {
    return sceneTransaction_ ? sceneTransaction_
                             : engine::Engine::Current().Scenes().FindComponent<SceneTransaction>(true);
}

void SessionInfoCard::SetSessionData(std::shared_ptr<SessionData> record) {
    const bool changed = record != sessionData_;
    sessionData_ = std::move(record);
    if (sessionData_) {
        if (createNewText) createNewText->SetActive(false);
        if (charInfoPanel) charInfoPanel->SetActive(true);
        if (levelText) levelText->SetText(L::Localize("DescWords.Lvl") + std::to_string(sessionData_->level));
        if (nameText) {
            nameText->SetLiteral(true);  // a name is shown as it was typed
            nameText->SetText(sessionData_->CharacterName);
        }
    } else {
        if (charInfoPanel) charInfoPanel->SetActive(false);
        if (createNewText) createNewText->SetActive(true);
    }
    // The doll is dressed from bare, so that a card onto which another character moved keeps nothing of the
    // one before.
    if (doll) {
        CardDoll::Dress(*doll, sessionData_.get());
        // An empty card shows no portrait: the camera that draws the doll for it rests meanwhile.
        if (auto* camera = doll->GetComponentInChildren<engine::Camera>(true))
            camera->SetEnabled(sessionData_ != nullptr);
    }
    if (changed) OnSessionChanged.Raise(*this);
}

void SessionInfoCard::OnClickEvent() {
    if (!sessionData_) {
        if (PanelsController* panels = Panels()) panels->OpenPanel(std::string(PanelsController::kCreateCharacter));
        if (CharacterInfoCardsContainer* container = Container()) container->Move();
        return;
    }
    LoadResources::SetCurrentSessionData(sessionData_);
    std::string scene(CharacterCreate::kFirstScene);
    if (sessionData_->CurrentSector) {
        try {
            sessionData_->CheckForBarScene(
                *CurrentLocationManager::GetSectorNameForSceneChange(*sessionData_->CurrentSector));
        } catch (const SaveError& error) {
            engine::Log::Error("[SessionInfoCard] {}", error.what());
        }
        if (sessionData_->CurrentSector && NamesLocation(*sessionData_->CurrentSector))
            scene = *CurrentLocationManager::GetSectorNameForSceneChange(*sessionData_->CurrentSector);
    }
    if (SceneTransaction* transaction = Transaction()) transaction->LoadScene(scene);
}

bool SessionInfoCard::NamesLocation(std::string_view key) const {
    // Without the content to look in, the stored key is taken as it stands.
    if (!assets_) return true;
    for (const auto& location : CurrentLocationManager::LoadLocations(*assets_))
        if (location->namekey == key) return true;
    return false;
}

std::vector<std::string> SessionInfoCard::CharacterSettingsKeys(std::string_view characterName) {
    const std::string name(characterName);
    std::vector<std::string> keys{"DayOfRewards" + name, "CalendarGUID" + name, "takeRewardDateString" + name};
    // The seconds left of each timed effect are kept under the name and the effect's stored name.
    for (const auto& [type, effect] : engine::EnumNames<EffectType>::values) keys.push_back(name + effect);
    return keys;
}

void SessionInfoCard::DeleteCharacterData() {
    if (!sessionData_) {
        engine::Log::Info("File can not be deleted");
        return;
    }
    // The files go by the name that they were read under, which is the character's name unless a file was
    // renamed outside the game: then the name inside it may be another character's.
    const std::string name = sessionData_->StoredAs.empty() ? sessionData_->CharacterName : sessionData_->StoredAs;
    // The name comes from a file: only a name that a save may have leads to files, and only to this
    // character's own files of the save folder.
    const CharacterNameCheck check = SaveLoad::CheckCharacterName(name);
    if (check.problem != CharacterNameCheck::Problem::none && check.problem != CharacterNameCheck::Problem::taken) {
        engine::Log::Error("[SessionInfoCard] the character \"{}\" has a name that names no save file", name);
        return;
    }
    engine::Log::Info("File:{}.json has been deleted", name);
    if (engine::DataFolder* folder = SaveLoad::Folder()) {
        try {
            folder->Delete(SaveLoad::GetSaveFilePath(name));
            for (int index = 0; index < SaveLoad::MAX_BACKUPS; ++index)
                folder->Delete(SaveLoad::GetBackupFilePath(name, index));
        } catch (const engine::StorageError& error) {
            engine::Log::Error("[SessionInfoCard] the files of \"{}\" were not deleted: {}", name, error.what());
        }
    }
    // A new character of the same name starts without this one's calendar and timed effects.
    if (settings_)
        for (const std::string& key : CharacterSettingsKeys(name)) settings_->DeleteKey(key);
    if (LoadResources::CurrentSessionData() == sessionData_) LoadResources::SetCurrentSessionData(nullptr);
    if (CharacterInfoCardsContainer* container = Container()) container->ReloadSessions();
}

}  // namespace greyfen
