#pragma once

#include "engine/scene/schema.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace engine {

class AssetStore;

/// "file: place: message", the form of every content fault.
ContentError ContentFault(std::string_view file, std::string_view place, std::string_view message);

/// Parses the JSON text of a content file; a syntax fault names the file, the line and the column.
nlohmann::json ParseContentJson(std::string_view file, const std::string& text);

/// Reads and parses a content file of the store; a missing file or a syntax fault names the file.
nlohmann::json ReadContentJson(const AssetStore& store, std::string_view file);

}  // namespace engine
