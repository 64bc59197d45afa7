#pragma once

#include <string>
#include <string_view>

namespace greyfen {

/// The shortcut to the run's localisation table, the one bound in the engine's project context.
class L final {
public:
    L() = delete;

    /// The text of the key in the current language (English when that lacks it); the key itself when no text
    /// or no table is there.
    static std::string Localize(std::string_view key);
    /// Whether the table has a text for the key, in the current language or English.
    static bool Has(std::string_view key);
    /// Makes that language the current one; an unknown language is refused, and the current one stays.
    static void ChangeLanguage(std::string_view language);
};

}  // namespace greyfen
