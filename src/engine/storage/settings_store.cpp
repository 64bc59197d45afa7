/*
 * Keeps typed values in a map that the constructor fills once through Load and that either save
 * writes out whole. Both saves turn the map into text with Text() on the calling thread, so a
 * worker never touches the map itself. WaitForBackground runs before a new write and in the
 * destructor, which leaves at most one write in flight. The folder is held by reference and must
 * outlive the store.
 */
#include "engine/storage/settings_store.h"

#include "engine/services/log.h"
#include "engine/storage/data_folder.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <exception>
#include <limits>
#include <system_error>

namespace engine {

SettingsStore::SettingsStore(DataFolder& folder, std::string fileName)
    : folder_(folder), fileName_(std::move(fileName)) {
    Load();
}

// The worker's lambda holds this and uses folder_ and fileName_, so the members must not go before
// it has finished.
SettingsStore::~SettingsStore() { WaitForBackground(); }

void SettingsStore::Load() {
    // A temporary file left by a write that never finished holds nothing we trust.
    try {
        folder_.Delete(fileName_ + ".tmp");
    } catch (const StorageError& error) {
        Log::Warning("settings: {}", error.what());
    }
    if (!folder_.Exists(fileName_)) return;
    std::string text;
    try {
        text = folder_.ReadText(fileName_);
    } catch (const StorageError& error) {
        Log::Error("settings: {}; the settings start empty", error.what());
        // An unreadable file stays where it is and is not counted as damaged, since nothing is
        // known about its content.
        return;
    }
    std::string fault;
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded())
        fault = "it is not valid JSON";
    else if (!document.is_object())
        fault = "it is not a JSON object";
    for (auto it = document.begin(); fault.empty() && it != document.end(); ++it) {
        const auto& value = *it;
        // JSON integers can exceed int: 3000000000 fails this range check, is no float or text
        // either, and so ends as a fault.
        if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
            value <= std::numeric_limits<int>::max())
            values_[it.key()] = value.get<int>();
        else if (value.is_number_float())
            values_[it.key()] = value.get<float>();
        else if (value.is_string())
            values_[it.key()] = value.get<std::string>();
        else
            fault = "the value of \"" + it.key() + "\" is not a whole number, a number or a text";
    }
    if (fault.empty()) return;
    // One bad entry rejects the whole file, including the entries already read before it.
    values_.clear();
    // Set before the move, so that Damaged() is true even if the file cannot be renamed.
    damaged_ = true;
    const std::string aside = fileName_ + ".damaged";
    try {
        folder_.Move(fileName_, aside);
        Log::Error("settings: {} was damaged ({}); it is kept as {} and the settings start empty", fileName_, fault,
                   aside);
    } catch (const StorageError& error) {
        Log::Error("settings: {} was damaged ({}) and could not be set aside: {}; the settings start empty", fileName_,
                   fault, error.what());
    }
}

int SettingsStore::GetInt(std::string_view key, int fallback) const {
    const auto found = values_.find(key);
    return found != values_.end() && std::holds_alternative<int>(found->second) ? std::get<int>(found->second)
                                                                                : fallback;
}

// A number stored without a fraction loads as int, so 1 in the file gives the fallback here while
// 1.0 gives 1.
float SettingsStore::GetFloat(std::string_view key, float fallback) const {
    const auto found = values_.find(key);
    return found != values_.end() && std::holds_alternative<float>(found->second) ? std::get<float>(found->second)
                                                                                  : fallback;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto found = values_.find(key);
    return found != values_.end() && std::holds_alternative<std::string>(found->second)
               ? std::get<std::string>(found->second)
               : std::string(fallback);
}

void SettingsStore::SetInt(std::string_view key, int value) { values_.insert_or_assign(std::string(key), value); }

void SettingsStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Error("settings: refused a value for \"{}\" that is not a finite number", key);
        return;
    }
    values_.insert_or_assign(std::string(key), value);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::DeleteKey(std::string_view key) {
    if (const auto found = values_.find(key); found != values_.end()) values_.erase(found);
}

void SettingsStore::DeleteAll() { values_.clear(); }

std::string SettingsStore::Text() const {
    // The explicit object makes an empty store write {}; a default json value would write null,
    // which Load treats as damage.
    nlohmann::json document = nlohmann::json::object();
    for (const auto& entry : values_) std::visit([&](const auto& held) { document[entry.first] = held; }, entry.second);
    // Text that is not valid UTF-8 is stored with replacement characters rather than failing the whole save.
    return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void SettingsStore::WaitForBackground() {
    // get() leaves the future invalid, so a second call returns at once.
    if (background_.valid()) background_.get();
}

void SettingsStore::Save() {
    // Both kinds of save write the same file, so an older text still in flight could otherwise
    // land after this one.
    WaitForBackground();
    folder_.WriteText(fileName_, Text());
}

void SettingsStore::SaveInBackground() {
    WaitForBackground();
    const auto write = [this](const std::string& text) {
        try {
            folder_.WriteText(fileName_, text);
        } catch (const std::exception& error) {
            Log::Warning("settings: {} could not be saved: {}", fileName_, error.what());
        }
    };
    try {
        // Text() is evaluated here, before the worker starts, so later Set calls do not change
        // what is written.
        background_ = std::async(std::launch::async, [write, text = Text()] { write(text); });
    } catch (const std::system_error&) {
        write(Text());  // no worker to be had: write here and now
    }
}

}  // namespace engine
