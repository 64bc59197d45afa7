#pragma once

#include "core/saves/load_resources.h"

#include <string_view>

namespace engine {
class AssetStore;
}  // namespace engine

namespace greyfen {

/// The folder of the faction files.
inline constexpr std::string_view kFractionsFolder = LoadResources::kFractionsFolder;

/// Checks one faction file against the others of its folder and throws ContentError naming every fault: the
/// file loads as a Fraction; its name is that of its file (units find a faction by its file, reputation and
/// relations by its name); it names every faction of the folder, itself included, once each, and nothing
/// else; its shown name "Fractions.<name>" has an English text. A file whose name starts with "_" is a base of
/// others and only has to load.
void CheckFractionFile(std::string_view path, engine::AssetStore& assets);

}  // namespace greyfen
