/*
 * Builds a row of loot boxes next to a fresh character and shows it in three ways: as it stands,
 * with the first box opened, and with the lock panel raised on that box. Each scene goes through
 * BoxesInTheCamp, which reloads the title first, so boxes and lock state from one scene do not
 * carry into the next. The two scenes that open a window are paired with a callback that closes it
 * again.
 */
#include "pilot/showcase/boxes_showcase.h"

#include "pilot/pilot.h"
#include "pilot/showcase/needs_showcase.h"

#include "engine/assets/instantiate.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "inventory/containers/drop_container.h"
#include "inventory/containers/stash_ui.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "ui/switchboard/ui_global_controller.h"

#include <stdexcept>
#include <string>

namespace pilot {
namespace {

/// One box of each kind in a row beside the character, filled as a zone fills them; the first of them.
greyfen::DropContainer& BoxesInTheCamp(Pilot& pilot) {
    pilot.LoadScene("Title");  // a fresh character, whatever came before
    EnterCamp(pilot);
    greyfen::Character* character = greyfen::PlayerFactory::LocalCharacter();
    if (!character) throw std::runtime_error("no character");
    // The boxes become siblings of the character; when it has no parent, the scene's first root
    // takes them instead.
    engine::SceneObject* parent = character->Owner().Parent();
    if (!parent) parent = &character->Owner().GetScene().Root(0);
    const glm::vec2 at = character->Owner().Position();
    greyfen::DropContainer* first = nullptr;
    // Offset from the character along x: starting at 1.6 and growing by 1.7, the five boxes stand
    // at 1.6, 3.3, 5.0, 6.7 and 8.4, all 0.4 up.
    float x = 1.6f;
    for (const char* kind : {"ammo", "stalker", "consumable", "weapon", "detail"}) {
        engine::SceneObject& made =
            engine::Instantiate(std::string("templates/boxes/box_") + kind + ".json", *parent, at + glm::vec2(x, 0.4f));
        auto* box = made.GetComponent<greyfen::DropContainer>();
        if (!box) throw std::runtime_error(std::string("no box of ") + kind);
        box->Initialize(nullptr, {}, nullptr);
        // Keeps the ammo box, the first kind in the list. The loop either sets this or throws, so
        // the dereference at the end has a box to refer to.
        if (!first) first = box;
        x += 1.7f;
    }
    pilot.Wait(0.3);
    return *first;
}

void ShowBoxes(Pilot& pilot) { BoxesInTheCamp(pilot); }

void ShowOpenedBox(Pilot& pilot) {
    greyfen::DropContainer& box = BoxesInTheCamp(pilot);
    box.Open();
    pilot.Wait(0.3);
}

void ShowLock(Pilot& pilot) {
    greyfen::DropContainer& box = BoxesInTheCamp(pilot);
    // The lock is set after Initialize has run on the box and before the panel is given it.
    box.isLocked = true;
    box.lockpicks = 3;
    greyfen::UIGlobalController* board = greyfen::UIGlobalController::Instance();
    if (!board) throw std::runtime_error("no switchboard");
    board->ActivateLockpick(&box);
    pilot.Wait(1.0);
}

void CloseLock(Pilot&) {
    if (greyfen::UIGlobalController* board = greyfen::UIGlobalController::Instance()) board->DeactivateLockpick();
}

void CloseWindow(Pilot&) {
    if (greyfen::StashUI* window = greyfen::StashUI::Instance()) window->CloseContainer();
}

}  // namespace

std::vector<MenuShowcase> BoxesShowcases() {
    return {{"camp", ShowBoxes}, {"window", ShowOpenedBox, CloseWindow}, {"lockpick", ShowLock, CloseLock}};
}

}  // namespace pilot
