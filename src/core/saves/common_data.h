#pragma once

#include "core/saves/serializable_dictionary.h"
#include "core/saves/session_data.h"

#include <optional>
#include <string>
#include <vector>

namespace greyfen {

/// The contents of placed workbenches (and of stands, which nothing uses), by id, shared by all characters.
/// The store reads its file before its first change, so that storing one workbench keeps the others.
class CommonData final {
public:
    CommonData() = delete;

    using Contents = SerializableDictionary<std::string, std::vector<std::optional<SessionData::ItemData>>>;

    static constexpr std::string_view kWorkbenchFile = "saves/CommonDataWorkbenches.json";
    static constexpr std::string_view kStandsFile = "saves/CommonData/CommonDataStands.dat";

    static Contents& Workbenches();
    static Contents& Stands();

    /// Sets the contents of one workbench and writes the file.
    static void AddWorkbenchToData(const std::string& id, std::vector<std::optional<SessionData::ItemData>> items);
    static void SaveWorkbenches();
    /// The stored workbenches, or nothing: a missing file is a warning; an unreadable one an error line,
    /// and it is set aside as "NAME.damaged".
    static std::optional<Contents> LoadWorkbenches();

    static void AddStandToData(const std::string& id, std::vector<std::optional<SessionData::ItemData>> items);
    static void SaveStands();
    static std::optional<Contents> LoadStands();

    /// Forgets what this run holds (a test, or another save folder).
    static void Reset();
};

}  // namespace greyfen
