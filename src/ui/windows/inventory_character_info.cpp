/*
 * Writes a character's summary into whichever text fields are set. Injection may supply the stats
 * beforehand; SetInfo, run at each showing, reads them afresh and keeps no copy of the values. A
 * change made while the summary is open therefore appears only at the next SetInfo.
 */
#include "ui/windows/inventory_character_info.h"

#include "core/text/localize.h"
#include "engine/services/injection.h"
#include "engine/ui/ui_text.h"
#include "model/stats/attribute.h"
#include "player/stats/player_stats.h"

#include <cmath>

namespace greyfen {

void InventoryCharacterInfo::Describe(engine::Schema<InventoryCharacterInfo>& schema) {
    schema.Optional("nameText", &InventoryCharacterInfo::nameText);
    schema.Optional("classText", &InventoryCharacterInfo::classText);
    schema.Optional("expText", &InventoryCharacterInfo::expText);
    schema.Optional("levelText", &InventoryCharacterInfo::levelText);
    schema.Optional("rubles", &InventoryCharacterInfo::rubles);
    schema.Optional("euro", &InventoryCharacterInfo::euro);
}

void InventoryCharacterInfo::Inject(engine::Container& container) {
    if (auto* stats = container.TryResolve<PlayerStats>()) Init(stats);
}

void InventoryCharacterInfo::Init(PlayerStats* stats) { playerStats = stats; }

void InventoryCharacterInfo::OnEnable() { SetInfo(); }

std::string InventoryCharacterInfo::MoneyText(std::string_view sign, float amount) {
    // Truncation drops the fraction towards zero, so 12.9 is shown as 12 and never as money the
    // player does not have.
    return std::string(sign) + " " + std::to_string(static_cast<long long>(std::trunc(amount)));
}

void InventoryCharacterInfo::SetInfo() {
    // Stats given through Init go first and the global instance is the fallback. With neither, the
    // texts keep what they showed before.
    PlayerStats* stats = playerStats ? playerStats.Get() : PlayerStats::Instance();
    if (!stats) return;
    const int level = stats->characterLevel;
    if (nameText) nameText->SetText(stats->Name());
    // At level 3 the second number is 3 * 140 + 10 = 430.
    if (expText)
        expText->SetText(L::Localize("DescWords.Experience") + ": " + std::to_string(stats->Exp()) + "/" +
                         std::to_string(ExperienceToNextLevel(level)));
    if (classText) classText->SetText(L::Localize("ClassHero." + stats->Class));
    if (levelText) levelText->SetText(L::Localize("DescWords.Level") + ": " + std::to_string(level));
    if (rubles) rubles->SetText(MoneyText("฿", stats->Bruble.Value()));
    if (euro) euro->SetText(MoneyText("Ⓝ", stats->NEuro.Value()));
}

}  // namespace greyfen
