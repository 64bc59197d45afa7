/*
 * Joins two localised texts with nothing between them, so any separator must be in the texts;
 * "Rare" looks up "DescWords.QualityRare".
 */
#include "core/text/quality_text.h"

#include "core/text/localize.h"

namespace greyfen {

std::string QualityText(std::string_view rarity) {
    return L::Localize("DescWords.Quality") + L::Localize("DescWords.Quality" + std::string(rarity));
}

}  // namespace greyfen
