/*
 * Puts the characters other than the current one on the shelter's dolls: the controller walks the
 * loaded records once at start, wakes a doll for each and hands it the record, and the doll
 * dresses, labels and schedules its own idle.
 */
#include "crafting/shelter/shelter_twin.h"

#include "core/saves/load_resources.h"
#include "core/saves/session_data.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/services/random.h"
#include "player/appearance/simple_customize.h"
#include "ui/labels/twin_info_label.h"

namespace greyfen {

void ShelterTwin::SetTwin(const std::shared_ptr<SessionData>& record) {
    if (!record) return;
    if (SimpleCustomize* dressed = doll.Get()) dressed->SetSkinBySessionData(*record);
    if (TwinInfoLabel* label = dollLabel.Get()) label->SetText(record->CharacterName, record->level);
    StartTask(PickIdle());
}

engine::Task<> ShelterTwin::PickIdle() {
    // Each doll waits a random time of its own, so that dolls filled in the same pass do not move
    // in step.
    co_await engine::Milliseconds(engine::Random::Shared().Range(0, 4000));
    if (engine::Animator* idle = animator.Get()) idle->SetInt("IdleIndex", engine::Random::Shared().Range(0, 2));
}

void ShelterTwin::Describe(engine::Schema<ShelterTwin>& schema) {
    schema.Optional("doll", &ShelterTwin::doll);
    schema.Optional("dollLabel", &ShelterTwin::dollLabel);
    schema.Optional("animator", &ShelterTwin::animator);
}

void ShelterTwinController::Start() {
    const std::shared_ptr<SessionData> current = LoadResources::CurrentSessionData();
    // With no current session the name is empty, so a record with a name counts as another
    // character.
    const std::string currentName = current ? current->CharacterName : std::string();
    std::size_t next = 0;
    for (const std::shared_ptr<SessionData>& record : LoadResources::LoadedCharactersData()) {
        if (!record || record->CharacterName == currentName) continue;
        // With five others and three dolls, the first three records are shown and shown_ becomes
        // 3.
        if (next >= shelterTwins.size()) break;
        if (ShelterTwin* twin = shelterTwins[next++].Get()) {
            twin->Owner().SetActive(true);
            twin->SetTwin(record);
        }
    }
    shown_ = static_cast<int>(next);
}

void ShelterTwinController::Describe(engine::Schema<ShelterTwinController>& schema) {
    schema.Optional("shelterTwins", &ShelterTwinController::shelterTwins);
}

}  // namespace greyfen
