/*
 * Drives the main menu into the states that its pictures need. The pictures are meant to run in
 * list order, since they share the scene switcher's loading panel and the save folder. The first
 * leaves the panel up, and the second clears it and stores the characters before it loads the menu
 * again.
 */
#include "pilot/showcase/menu_showcase.h"

#include "pilot/pilot.h"

#include "app/game.h"
#include "core/saves/load_resources.h"
#include "core/saves/save_load.h"
#include "engine/assets/data_asset.h"
#include "engine/scene/engine.h"
#include "engine/storage/data_folder.h"
#include "player/classes/class_data.h"
#include "ui/menu/creation/character_create.h"
#include "world/locations/scene_transaction.h"

#include <stdexcept>

namespace pilot {
namespace {

/// Three characters of the shipped classes, one of each look, kept in the save folder.
void KeepCharacters(greyfen::Game& game) {
    const struct {
        const char* name;
        const char* classFile;
        int level;
    } characters[] = {{"Marta", "classes/stalker.json", 7},
                      {"Ilya", "classes/soldier.json", 12},
                      {"Вера", "classes/scientist.json", 3}};
    int look = 0;
    for (const auto& character : characters) {
        const auto preset = engine::LoadData<greyfen::ClassData>(game.Assets(), character.classFile);
        // `look` also shifts the parts of the appearance: the first character gets {0, 1, 2, 0},
        // the second {1, 2, 3, 1}, the third {2, 3, 4, 2}.
        greyfen::SessionData record =
            greyfen::CharacterCreate::BuildRecord(*preset, character.name, {look, look + 1, look + 2, look});
        record.level = character.level;
        // Counted before the name check, so a character that is skipped does not change the look
        // of those after it.
        ++look;
        if (!greyfen::SaveLoad::CheckCharacterName(record.CharacterName).Ok()) continue;  // kept already
        greyfen::SaveLoad::CreateNewSave(record);
    }
}

greyfen::SceneTransaction& Transaction() {
    auto* transaction = engine::Engine::Current().Scenes().FindComponent<greyfen::SceneTransaction>(true);
    if (!transaction) throw std::runtime_error("the run has no scene switcher");
    return *transaction;
}

/// Lets a loading panel that a picture left shown fade out.
void ClearLoading(Pilot& pilot) {
    greyfen::SceneTransaction& transaction = Transaction();
    // With the panel fully transparent there is nothing to fade, so no game time is spent.
    if (transaction.PanelAlpha() == 0) return;
    transaction.DeactivateAnimation();
    // Covers the switcher's delay and its fade, plus a small margin: a delay of 1 and a fade of
    // 0.5 make a wait of 1.7.
    pilot.Wait(transaction.waitTimeAfterLoad + transaction.animationDuration + 0.2);
}

}  // namespace

std::vector<MenuShowcase> MenuShowcases() {
    return {
        {"loading",
         [](Pilot& pilot) {
             pilot.LoadScene("Menu");
             Transaction().ActivateSoloAnimation();
             pilot.Wait(1);
         }},
        {"filled",
         [](Pilot& pilot) {
             ClearLoading(pilot);
             // The saves must be there before the menu loads, so that its cards can show them.
             KeepCharacters(pilot.GetGame());
             pilot.LoadScene("Menu");
             pilot.Wait(0.5);
         }},
        {"creation",
         [](Pilot& pilot) {
             pilot.LoadScene("Menu");
             pilot.Tap("Card4");
             pilot.Wait(0.5);
         }},
        {"extras",
         [](Pilot& pilot) {
             pilot.LoadScene("Menu");
             pilot.Tap("WhatsNew");
             pilot.Wait(0.5);
         }},
    };
}

}  // namespace pilot
