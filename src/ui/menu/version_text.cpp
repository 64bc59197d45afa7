/*
 * On start, fills the text component of its own object, if it has one, with version and date;
 * without build info the brackets stay empty.
 */
#include "ui/menu/version_text.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"

namespace greyfen {

std::string VersionText::Compose(std::string_view version, std::string_view date) {
    return "v. " + std::string(version) + " (" + std::string(date) + ")";
}

void VersionText::Start() {
    if (auto* text = Owner().GetComponent<engine::UiText>())
        text->SetText(Compose(GREYFEN_VERSION, buildInfo ? buildInfo->buildDate : std::string()));
}

}  // namespace greyfen
