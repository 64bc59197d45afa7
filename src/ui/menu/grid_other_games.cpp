/*
 * Shows one page at a time out of those whose game has an address. Enabling drops the other pages
 * from the list, and Counter then moves the index and has ShowCurrentPage redraw the choice. Pages
 * is shared by all instances and must be filled before the grid is enabled.
 */
#include "ui/menu/grid_other_games.h"

#include "core/sound/sound_manager.h"
#include "engine/analytics/analytics.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "engine/services/web_page.h"

namespace greyfen {

void GridOtherGames::Describe(engine::Schema<GridOtherGames>& schema) {
    schema.Optional("objects", &GridOtherGames::objects);
    schema.Action("Counter", &GridOtherGames::Counter);
    schema.Action("DownLoadApp", &GridOtherGames::DownLoadApp);
}

void GridOtherGames::Start() { SoundManager::PlaySound("Contact"); }

void GridOtherGames::OnEnable() {
    // Only games with an address have a page; the others' pages stay hidden.
    std::erase_if(objects, [](const engine::Ref<engine::SceneObject>& page) {
        if (!page) return true;
        const auto found = Pages.find(page->Name());
        if (found != Pages.end() && !found->second.empty()) return false;
        page->SetActive(false);
        // The removal lasts: a page dropped here does not come back on a later enable, even if
        // Pages has gained its address.
        return true;
    });
    ShowCurrentPage();
}

void GridOtherGames::Counter(int step) {
    const int size = static_cast<int>(objects.size());
    counter += step;
    if (counter >= size) counter = 0;
    // Without pages, a step of -1 gives -1 here, and ShowCurrentPage sets it back to 0.
    if (counter < 0) counter = size - 1;
    ShowCurrentPage();
}

void GridOtherGames::ShowCurrentPage() {
    if (objects.empty()) {
        // No other games to show: the grid does not stand there empty.
        counter = 0;
        Owner().SetActive(false);
        return;
    }
    for (const auto& page : objects)
        if (page) page->SetActive(false);
    if (counter >= 0 && counter < static_cast<int>(objects.size()) && objects[counter])
        objects[counter]->SetActive(true);
}

void GridOtherGames::DownLoadApp(const std::string& name) {
    const auto found = Pages.find(name);
    const std::string address = found != Pages.end() ? found->second : std::string();
    // The click is logged before the page is opened, so it counts even for a name without an
    // address.
    if (auto* analytics = engine::Engine::Current().ProjectContext().TryResolve<engine::Analytics>())
        analytics->Events().LogEvent("click_OtherGames");
    if (!engine::OpenWebPage(address)) engine::Log::Info("[GridOtherGames] No page opened for \"{}\"", name);
}

}  // namespace greyfen
