/*
 * Ties the title screen's toggle and actions to the engine's window mode and quit request.
 */
#include "ui/title/title_menu.h"

#include "engine/render/render_system.h"
#include "engine/scene/engine.h"
#include "engine/services/injection.h"
#include "engine/ui/toggle.h"

namespace greyfen {

void TitleMenu::Inject(engine::Container& context) { render_ = context.TryResolve<engine::RenderSystem>(); }

void TitleMenu::Start() {
    // Set without notifying, so that showing the current mode does not count as a change.
    if (fullscreenToggle_ && render_) fullscreenToggle_->SetIsOnWithoutNotify(render_->Fullscreen());
}

void TitleMenu::Quit() { engine::Engine::Current().Quit(); }

void TitleMenu::SetFullscreen(bool fullscreen) {
    if (render_) render_->SetFullscreen(fullscreen);
}

}  // namespace greyfen
