#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "model/items/rarity_config.h"

#include <string>

namespace engine {
class UiText;
}

namespace greyfen {

/// The label of a single NPC placed by hand: a fixed or random name, the faction in brackets and a fixed or
/// random level in the colour of its rarity (the NPC rule). Written once, when it starts.
class NeutralNPCLabel : public engine::Component {
public:
    static void Describe(engine::Schema<NeutralNPCLabel>& schema);

    engine::Ref<engine::UiText> npcName;
    engine::Ref<engine::UiText> npcFaction;
    engine::Ref<engine::UiText> npcLevel;
    /// The NPC's faction name ("Neutrals", "Bandits", ...).
    std::string factionString;
    /// The level shown.
    int lvl = 0;
    bool isRandomName = false;
    bool isRandomLevel = false;
    /// The text key of the fixed name.
    std::string setNameKey;
    int setLevel = 1;
    /// The rarity that a random level is drawn for.
    RarityConfig::RarityType rarity = RarityConfig::RarityType::Common;

    /// "[" + the faction's text + "]", or nothing for the neutrals.
    static std::string FactionText(const std::string& factionString);

protected:
    void Start() override;
};

}  // namespace greyfen
