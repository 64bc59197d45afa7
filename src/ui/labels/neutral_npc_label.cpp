/*
 * Fills the texts of a hand-placed NPC's label once, at start, from its authored fields. The name
 * is drawn by faction or localised from a key, and the level is drawn by rarity or taken as set. A
 * text that is not bound is skipped.
 */
#include "ui/labels/neutral_npc_label.h"

#include "core/text/localize.h"
#include "engine/ui/ui_text.h"
#include "npc/name_getter.h"
#include "ui/labels/level_text.h"

namespace greyfen {

void NeutralNPCLabel::Describe(engine::Schema<NeutralNPCLabel>& schema) {
    schema.Optional("npcName", &NeutralNPCLabel::npcName);
    schema.Optional("npcFaction", &NeutralNPCLabel::npcFaction);
    schema.Optional("npcLevel", &NeutralNPCLabel::npcLevel);
    schema.Optional("factionString", &NeutralNPCLabel::factionString);
    schema.Optional("isRandomName", &NeutralNPCLabel::isRandomName);
    schema.Optional("isRandomLevel", &NeutralNPCLabel::isRandomLevel);
    schema.Optional("setNameKey", &NeutralNPCLabel::setNameKey);
    schema.Optional("setLevel", &NeutralNPCLabel::setLevel);
    schema.Optional("rarity", &NeutralNPCLabel::rarity);
}

std::string NeutralNPCLabel::FactionText(const std::string& faction) {
    if (faction == "Neutrals") return {};
    // "Bandits" looks up the key "Fractions.Bandits" and puts the result in brackets.
    return "[" + L::Localize("Fractions." + faction) + "]";
}

void NeutralNPCLabel::Start() {
    const std::string name = isRandomName ? NameGetter::GetNpcName(factionString) : L::Localize(setNameKey);
    if (npcName) npcName->SetText(name);
    // The rarity only steers the draw; the colour is worked out again from the level by
    // NpcLevelText.
    lvl = isRandomLevel ? RarityConfig::GetLevelByType(rarity) : setLevel;
    if (npcFaction) npcFaction->SetText(FactionText(factionString));
    if (npcLevel) npcLevel->SetText(NpcLevelText(lvl));
}

}  // namespace greyfen
