/*
 * Carries the tour from character creation to arrival through one integer in the settings store.
 * MarkFirstCharacter writes it as due, Start reads it and launches a routine, and the routine
 * waits for the arrival, writes it as shown and makes the template.
 */
#include "ui/tutorial/first_run_tutorial.h"

#include "engine/assets/instantiate.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "engine/storage/settings_store.h"
#include "player/spawn/player_factory.h"
#include "ui/switchboard/ui_global_controller.h"
#include "world/locations/scene_transaction.h"

#include <exception>

namespace greyfen {

void FirstRunTutorial::Describe(engine::Schema<FirstRunTutorial>& schema) {
    schema.Optional("tutorial", &FirstRunTutorial::tutorial);
    schema.Optional("delay", &FirstRunTutorial::delay);
}

bool FirstRunTutorial::MarkFirstCharacter(engine::SettingsStore& settings, bool otherCharacters) {
    // Any stored value blocks the mark, kShown as well as kDue, so a device emptied of characters
    // does not get the tour twice.
    if (!Offered || otherCharacters || settings.HasKey(kKey)) return false;
    settings.SetInt(kKey, kDue);
    settings.Save();
    return true;
}

void FirstRunTutorial::Inject(engine::Container& context) {
    settings_ = context.TryResolve<engine::SettingsStore>();
    transaction_ = context.TryResolve<SceneTransaction>();
}

void FirstRunTutorial::Start() {
    if (settings_ && settings_->GetInt(kKey) == kDue) StartRoutine(ShowWhenArrived());
}

engine::Routine FirstRunTutorial::ShowWhenArrived() {
    // In the world, and the loading panel gone: the tour stands over the camp, not under the panel.
    const auto arrived = [this] {
        // Without an injected transaction the scenes are searched at each check; when none is
        // found, the panel counts as gone.
        const SceneTransaction* transaction =
            transaction_ ? transaction_ : engine::Engine::Current().Scenes().FindComponent<SceneTransaction>(true);
        return PlayerFactory::LocalCharacter() != nullptr && SceneTransaction::IsLoaded() &&
               (!transaction || transaction->PanelAlpha() <= 0);
    };
    co_await engine::Until(arrived);
    co_await engine::RealSeconds(delay);
    // Marked before it shows: a run that ends during the tour does not bring it back.
    settings_->SetInt(kKey, kShown);
    settings_->Save();
    if (UIGlobalController* switchboard = UIGlobalController::Instance()) switchboard->TriggerCloseInventoryButton();
    try {
        // A template that fails is only logged: the key already says kShown, so the next run does
        // not try again.
        engine::Instantiate(tutorial, Owner().GetScene());
    } catch (const std::exception& fault) {
        engine::Log::Error("[FirstRunTutorial] the tour \"{}\" cannot be made: {}", tutorial, fault.what());
    }
}

}  // namespace greyfen
