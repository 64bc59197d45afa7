/*
 * Puts a timed buff into one sentence.
 */
#include "model/items/stat_buff_item_effect.h"

#include "model/items/descriptions/description_rows.h"
#include "model/stats/stat_modifier.h"

namespace greyfen {

std::string StatBuffItemEffect::GetDescription() {
    std::string granted;
    for (auto& mod : modifiers_) {
        // An entry without a modifier has no value to quote. A stat named Strength with base 5
        // adds "Strength + 5,".
        if (!mod.modifier) continue;
        granted += description_rows::StatName(mod) + " + " + description_rows::Number(mod.modifier->BaseValue) + ",";
    }
    return "Grants " + granted + " for " + description_rows::Number(Duration) + " seconds.";
}

}  // namespace greyfen
