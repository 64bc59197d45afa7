/*
 * Replaces each option of the dropdown on the same object, once at creation and in the same order,
 * with the text localised under "Creatures." plus that option.
 */
#include "ui/windows/drop_down_localization.h"

#include "core/text/localize.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/dropdown.h"

namespace greyfen {

void DropDownLocalization::OnCreate() {
    auto* dropdown = Owner().GetComponent<engine::Dropdown>();
    if (!dropdown) return;
    std::vector<std::string> options;
    for (const std::string& option : dropdown->Options()) options.push_back(L::Localize("Creatures." + option));
    dropdown->SetOptions(std::move(options));
}

}  // namespace greyfen
