/*
 * Wipes the settings store and the characters on the listed cards in one routine, and keeps the
 * confirming button waiting for a delay. The two components share no state here.
 */
#include "ui/menu/delete_all_characters.h"

#include "engine/services/injection.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/selectable.h"
#include "ui/menu/session_info_card.h"

namespace greyfen {

void DeleteAllCharacters::Describe(engine::Schema<DeleteAllCharacters>& schema) {
    schema.Optional("sessions", &DeleteAllCharacters::sessions);
    schema.Action("StartDeleteRoutine", &DeleteAllCharacters::StartDeleteRoutine);
}

void DeleteAllCharacters::Inject(engine::Container& context) {
    settings_ = context.TryResolve<engine::SettingsStore>();
}

void DeleteAllCharacters::StartDeleteRoutine() { StartRoutine(DeleteRoutine()); }

engine::Routine DeleteAllCharacters::DeleteRoutine() {
    // The settings go first and even when no card holds a character; without a resolved store only
    // the characters are deleted.
    if (settings_) settings_->DeleteAll();
    // Each deletion moves the later characters one card forward, so one pass skips every other one; a pass for
    // each card removes all of them.
    for (std::size_t pass = 0; pass < sessions.size(); ++pass)
        for (const auto& card : sessions)
            if (card && card->sessionData()) card->DeleteCharacterData();
    // The routine first suspends here, after the passes are done, so no frame falls between two
    // deletions.
    co_await engine::NextFrame();
}

void DeleteAllConfirmation::Describe(engine::Schema<DeleteAllConfirmation>& schema) {
    schema.Optional("ConfirmButton", &DeleteAllConfirmation::ConfirmButton);
}

void DeleteAllConfirmation::Start() { StartTask(EnableLater()); }

engine::Task<> DeleteAllConfirmation::EnableLater() {
    co_await engine::Seconds(kDelaySeconds);
    // This only switches the button on; until then it keeps the state it was given elsewhere.
    if (ConfirmButton) ConfirmButton->SetInteractable(true);
}

}  // namespace greyfen
