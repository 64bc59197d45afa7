/*
 * Loads tables of keys and texts from JSON files and answers lookups in them. The constructor
 * reads the files through ReadTable, merges those of one language and picks the starting language.
 * After that the tables stay as they are: SetLanguage changes which of them Find tries first, and
 * both Localize and HasKey rest on Find. TranslationFaults ignores the current language and
 * compares the other tables with the English one.
 */
#include "engine/services/localization.h"

#include "engine/assets/asset_store.h"
#include "engine/scene/schema.h"
#include "engine/services/log.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

/// A table from its file's text; every fault names the file, and the key where there is one.
std::map<std::string, std::string, std::less<>> ReadTable(const std::string& path, const std::string& text) {
    std::string duplicate;
    std::set<std::string> seen;
    // The parser keeps a single value for a repeated key without complaint, so repeats are caught
    // here, while the keys are still being read. Depth 1 is that of the outermost object's keys;
    // keys of nested objects are passed over. Returning true keeps what was parsed.
    const auto noteKeys = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        if (depth == 1 && event == nlohmann::json::parse_event_t::key && duplicate.empty() &&
            !seen.insert(parsed.get<std::string>()).second)
            duplicate = parsed.get<std::string>();
        return true;
    };
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text, noteKeys);
    } catch (const nlohmann::json::exception& error) {
        throw ContentError(path + ": not valid JSON: " + error.what());
    }
    if (!json.is_object()) throw ContentError(path + ": expected an object of keys and texts");
    if (!duplicate.empty()) throw ContentError(path + ": \"" + duplicate + "\": the key is given twice");
    std::map<std::string, std::string, std::less<>> table;
    for (const auto& [key, value] : json.items()) {
        if (!value.is_string()) throw ContentError(path + ": \"" + key + "\": expected a text");
        table.emplace(key, value.get<std::string>());
    }
    return table;
}

/// The markup of a text, sorted: its tags and placeholders, which a translation must keep whatever their order.
std::multiset<std::string> MarkupOf(std::string_view text) {
    std::multiset<std::string> markup;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char open = text[at];
        if (open != '<' && open != '{') continue;
        const char close = open == '<' ? '>' : '}';
        // The search stops at either bracket, so an opening one that meets another before it is
        // closed counts as plain text: "a < b <i>" yields only "<i>".
        const auto end = text.find_first_of(std::string{open, close}, at + 1);
        if (end == std::string_view::npos || text[end] != close) continue;
        markup.emplace(text.substr(at, end - at + 1));
        at = end;
    }
    return markup;
}

}  // namespace

Localization::Localization(const AssetStore& store, std::string_view folder) {
    for (const std::string& path : store.ListRecursive(folder, ".json")) {
        // "texts/English.json" and every file under "texts/English/" fill the one table of English.
        std::string name = path.substr(folder.size() + 1);
        if (const auto slash = name.find('/'); slash != std::string::npos)
            name.resize(slash);
        else
            name.resize(name.size() - std::string_view(".json").size());
        // The table exists from here on, so a file holding an empty object still makes its
        // language a loaded one.
        auto& table = tables_[name];
        for (auto& [key, text] : ReadTable(path, store.ReadText(path)))
            if (!table.emplace(key, std::move(text)).second)
                throw ContentError(path + ": \"" + key + "\": the key is given by another file of " + name + " too");
    }
    if (tables_.contains(kFallbackLanguage))
        language_ = kFallbackLanguage;
    else if (!tables_.empty())
        language_ = tables_.begin()->first;
}

std::vector<std::string> Localization::Languages() const {
    std::vector<std::string> names;
    for (const auto& [name, table] : tables_) names.push_back(name);
    return names;
}

bool Localization::SetLanguage(std::string_view name) {
    if (!tables_.contains(name)) {
        Log::Warning("no texts for the language \"{}\"; it stays {}", name, language_);
        return false;
    }
    if (name == language_) return true;
    language_ = name;
    // language_ is set before the event, so that a listener calling Localize already gets texts in
    // the new language.
    OnLanguageChanged.Raise(language_);
    return true;
}

// The pointer leads into tables_ and is not a copy. An empty text counts as found and does not
// fall back to English.
const std::string* Localization::Find(std::string_view key) const {
    for (std::string_view language : {std::string_view(language_), kFallbackLanguage}) {
        const auto table = tables_.find(language);
        if (table == tables_.end()) continue;
        if (const auto found = table->second.find(key); found != table->second.end()) return &found->second;
    }
    return nullptr;
}

std::string Localization::Localize(std::string_view key) const {
    if (const std::string* text = Find(key)) return *text;
    // warned_ is kept across language changes, so a key missing in one language and again in the
    // next is reported once.
    if (warned_.insert(std::string(key)).second)
        Log::Warning("no text for \"{}\" in {} or {}", key, language_, kFallbackLanguage);
    return std::string(key);
}

bool Localization::HasKey(std::string_view key) const { return Find(key) != nullptr; }

std::vector<std::string> Localization::TranslationFaults() const {
    std::vector<std::string> faults;
    const auto english = tables_.find(kFallbackLanguage);
    // Without an English table there is nothing to compare with, so an empty list then does not
    // mean complete translations.
    if (english == tables_.end()) return faults;
    for (const auto& [language, table] : tables_) {
        if (language == kFallbackLanguage) continue;
        const auto fault = [&, &language = language](const std::string& key, std::string_view what) {
            faults.push_back("texts/" + language + ": \"" + key + "\": " + std::string(what));
        };
        // "Buy <b>{0}</b>" matches "<b>{0}</b> kaufen", since order does not count, but a text
        // with {1} for {0}, or with a tag dropped, is reported.
        for (const auto& [key, text] : english->second) {
            const auto translated = table.find(key);
            if (translated == table.end())
                fault(key, "no text (English has one)");
            else if (MarkupOf(translated->second) != MarkupOf(text))
                fault(key, "its tags or placeholders differ from the English text's");
        }
        for (const auto& [key, text] : table)
            if (!english->second.contains(key)) fault(key, "English has no such key");
    }
    return faults;
}

}  // namespace engine
