#pragma once

#include "engine/scene/event.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetStore;

/// The shown texts in every language: one table a language, read from "<folder>/<Language>.json" and from every
/// file under "<folder>/<Language>/", each a flat JSON object of keys ("DescWords.Buy") and texts; a key that
/// two files of one language give is a fault. A key missing from the current language falls back to English,
/// and a key that English lacks too shows as itself, with one warning line a key.
class Localization {
public:
    static constexpr std::string_view kFallbackLanguage = "English";

    Localization() = default;
    /// Loads every table of the folder; a file that is not a flat object of texts is a ContentError naming the
    /// file and the key. The current language is English when there is a table for it.
    explicit Localization(const AssetStore& store, std::string_view folder = "texts");

    /// The names of the loaded languages, sorted.
    std::vector<std::string> Languages() const;
    const std::string& Language() const { return language_; }
    /// Makes a loaded language current, raising OnLanguageChanged when that changes it; a language without a
    /// table is refused with a warning, and the current one stays.
    bool SetLanguage(std::string_view name);

    /// The text of the key in the current language, else in English, else the key itself.
    std::string Localize(std::string_view key) const;
    /// Whether Localize finds a text for the key (in the current language or in English).
    bool HasKey(std::string_view key) const;

    /// What the other languages lack or get wrong against English, one line each ("texts/Russian: \"Key\":
    /// ..."): a key that English has and the language lacks, a key that English lacks, and a text whose markup
    /// (its tags "<...>" and placeholders "{...}") differs from the English text's.
    std::vector<std::string> TranslationFaults() const;

    /// Raised with the new language's name.
    Event<const std::string&> OnLanguageChanged;

private:
    using Table = std::map<std::string, std::string, std::less<>>;
    const std::string* Find(std::string_view key) const;

    std::map<std::string, Table, std::less<>> tables_;
    std::string language_;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
