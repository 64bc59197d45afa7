/*
 * Settles a link's address once at start, hiding the object if there is none, and opens it on
 * request.
 */
#include "ui/menu/link_handler.h"

#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "engine/services/web_page.h"

namespace greyfen {

void LinkHandler::Describe(engine::Schema<LinkHandler>& schema) {
    schema.Optional("address", &LinkHandler::address);
    schema.Optional("page", &LinkHandler::page);
    schema.Action("OpenUrl", &LinkHandler::OpenUrl);
    schema.Action("Open", &LinkHandler::Open);
}

void LinkHandler::Start() {
    if (!page.empty()) {
        const auto found = Pages.find(page);
        // A named page replaces the authored address even when Pages lacks it, so the link then
        // hides; Pages must be filled before Start.
        address = found != Pages.end() ? found->second : std::string();
    }
    if (address.empty()) Owner().SetActive(false);
}

void LinkHandler::OpenUrl(const std::string& s) {
    if (!engine::OpenWebPage(s)) engine::Log::Info("[LinkHandler] No page opened for \"{}\"", s);
}

void LinkHandler::Open() { OpenUrl(address); }

}  // namespace greyfen
