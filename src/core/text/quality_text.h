#pragma once

#include <string>
#include <string_view>

namespace greyfen {

/// The quality line of an item of that rarity ("Rare"), both words in the current language: "Quality: Rare".
std::string QualityText(std::string_view rarity);

}  // namespace greyfen
