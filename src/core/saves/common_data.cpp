/*
 * Keeps two dictionaries of item lists by id in memory, each with an enciphered JSON file of its
 * own. The accessors go through Prepared, which takes in the file once before handing out the
 * dictionary; saving then writes that dictionary whole. The Load functions read the file afresh
 * and leave memory alone. Read answers a failure with an empty optional, while Write throws
 * SaveError.
 */
#include "core/saves/common_data.h"

#include "core/saves/b64x.h"
#include "core/saves/save_load.h"
#include "engine/services/log.h"
#include "engine/storage/data_folder.h"

#include <nlohmann/json.hpp>

namespace greyfen {
namespace {

using Json = nlohmann::ordered_json;

struct Store {
    CommonData::Contents contents;
    bool read = false;  ///< the file's entries have been taken in this run
};

Store& Workbenches() {
    static Store store;
    return store;
}

Store& Stands() {
    static Store store;
    return store;
}

std::string Encipher(const CommonData::Contents& contents) {
    Json object = Json::object();
    for (const auto& [id, items] : contents) {
        Json list = Json::array();
        // An empty slot becomes null rather than being left out, so the items after it keep their
        // positions when Read rebuilds the list.
        for (const auto& item : items) list.push_back(item ? Json(*item) : Json(nullptr));
        object[id] = std::move(list);
    }
    // The replace handler puts a substitute character for invalid UTF-8, where the default would
    // throw and one bad string would stop the whole save.
    return B64X::Encrypt(object.dump(-1, ' ', false, Json::error_handler_t::replace), SaveLoad::Key());
}

std::optional<CommonData::Contents> Read(std::string_view path) {
    auto* folder = SaveLoad::Folder();
    if (!folder || !folder->Exists(path)) {
        engine::Log::Warning("Save file not found: {}", path);
        return std::nullopt;
    }
    // Deciphering, parsing and the shape checks all report by exception, so a single handler can
    // set the file aside. The contents are returned only once the whole file has been read; no
    // half-read dictionary gets out.
    try {
        const Json object = Json::parse(B64X::Decrypt(folder->ReadText(path), SaveLoad::Key()));
        if (!object.is_object()) throw SaveFormatError("expected an object of ids");
        CommonData::Contents contents;
        for (const auto& [id, list] : object.items()) {
            if (!list.is_array()) throw SaveFormatError("\"" + id + "\": expected a list");
            // The entry is made before the loop, so an id with an empty list is kept as well.
            auto& items = contents[id];
            for (const auto& entry : list) {
                if (entry.is_null()) {
                    items.emplace_back();
                    continue;
                }
                SessionData::ItemData item;
                from_json(entry, item);
                items.emplace_back(std::move(item));
            }
        }
        return contents;
    } catch (const std::exception& error) {
        SaveLoad::SetAside(path, error.what());
        return std::nullopt;
    }
}

/// Takes the file's entries before the first change of this run, so that a store keeps what it did not touch.
CommonData::Contents& Prepared(Store& store, std::string_view path) {
    if (!store.read) {
        // Set before the attempt, so a missing or damaged file is not tried again at each access.
        // The check for existence below also spares a first run the warning that Read would log.
        store.read = true;
        if (auto* folder = SaveLoad::Folder(); folder && folder->Exists(path)) {
            if (auto stored = Read(path)) {
                for (auto& [id, items] : *stored) store.contents.try_emplace(id, std::move(items));
            }
        }
    }
    return store.contents;
}

void Write(const CommonData::Contents& contents, std::string_view path) {
    auto* folder = SaveLoad::Folder();
    if (!folder) throw SaveError("no save folder is set");
    try {
        const auto slash = path.rfind('/');
        // The folder has to exist before the write: for the stands file this creates
        // "saves/CommonData".
        if (slash != std::string_view::npos) folder->CreateFolder(path.substr(0, slash));
        folder->WriteText(path, Encipher(contents));
    } catch (const engine::StorageError& error) {
        throw SaveError(std::string(path) + " was not written: " + error.what());
    }
}

}  // namespace

// The qualified name picks the store function above; unqualified, it would find this member
// itself.
CommonData::Contents& CommonData::Workbenches() { return Prepared(greyfen::Workbenches(), kWorkbenchFile); }
CommonData::Contents& CommonData::Stands() { return Prepared(greyfen::Stands(), kStandsFile); }

void CommonData::AddWorkbenchToData(const std::string& id, std::vector<std::optional<SessionData::ItemData>> items) {
    Contents& benches = Workbenches();
    // An empty optional means that the id was new, which differs from an id stored with an empty
    // list; the first is erased on failure, the second restored.
    std::optional<std::vector<std::optional<SessionData::ItemData>>> before;
    if (const auto found = benches.find(id); found != benches.end()) before = found->second;
    benches[id] = std::move(items);
    try {
        SaveWorkbenches();
    } catch (const SaveError&) {
        // The dictionary goes back to what the file holds, so that a later write does not store this change.
        if (before)
            benches[id] = std::move(*before);
        else
            benches.erase(id);
        throw;
    }
}

// Going through the accessor makes even a save without a prior change take the file's entries
// first, instead of overwriting them with an empty dictionary.
void CommonData::SaveWorkbenches() { Write(Workbenches(), kWorkbenchFile); }

std::optional<CommonData::Contents> CommonData::LoadWorkbenches() { return Read(kWorkbenchFile); }

void CommonData::AddStandToData(const std::string& id, std::vector<std::optional<SessionData::ItemData>> items) {
    Stands()[id] = std::move(items);
    SaveStands();
}

void CommonData::SaveStands() { Write(Stands(), kStandsFile); }

std::optional<CommonData::Contents> CommonData::LoadStands() { return Read(kStandsFile); }

// A fresh Store also has its read flag down, so the next access takes the file again.
void CommonData::Reset() {
    greyfen::Workbenches() = {};
    greyfen::Stands() = {};
}

}  // namespace greyfen
