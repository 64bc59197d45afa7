/*
 * Switches two panels to opposite states, passing over an empty reference.
 */
#include "core/drawing/screen_shots_hero.h"

#include "engine/scene/scene_object.h"

namespace greyfen {

void ScreenShotsHero::GameUI(bool a) {
    if (panelUI) panelUI->SetActive(a);
    if (panel) panel->SetActive(!a);
}

}  // namespace greyfen
