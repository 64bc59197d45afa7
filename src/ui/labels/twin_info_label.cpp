/*
 * Writes a name and a level into whichever texts are bound; the level takes its colour from the
 * player's level rule, not the NPC one.
 */
#include "ui/labels/twin_info_label.h"

#include "engine/ui/ui_text.h"
#include "ui/labels/level_text.h"

namespace greyfen {

void TwinInfoLabel::Describe(engine::Schema<TwinInfoLabel>& schema) {
    schema.Optional("nameText", &TwinInfoLabel::nameText);
    schema.Optional("levelText", &TwinInfoLabel::levelText);
    schema.Optional("factionText", &TwinInfoLabel::factionText);
}

void TwinInfoLabel::SetText(const std::string& name, int level) {
    if (nameText) nameText->SetText(name);
    if (levelText) levelText->SetText(PlayerLevelText(level));
}

}  // namespace greyfen
