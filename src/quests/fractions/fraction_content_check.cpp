/*
 * Checks an authored faction file in one pass: its name, its relations against the faction files
 * in the folder, and its shown text. Faults are gathered in a list and handed over together at the
 * end, so an author sees them at once. A load failure ends the check earlier.
 */
#include "quests/fractions/fraction_content_check.h"

#include "engine/assets/data_asset.h"
#include "engine/services/localization.h"
#include "quests/fractions/fraction.h"
#include "quests/quest_world.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace greyfen {
namespace {

std::string Stem(std::string_view path) { return std::filesystem::path(std::string(path)).stem().string(); }
bool IsBase(std::string_view path) { return Stem(path).starts_with("_"); }

}  // namespace

void CheckFractionFile(std::string_view path, engine::AssetStore& assets) {
    // Loading comes before the base test, so a base file that cannot be loaded still fails.
    const auto fraction = engine::LoadData<Fraction>(assets, path);
    if (IsBase(path)) return;  // a base of other faction files, not a faction of its own
    std::vector<std::string> faults;
    if (fraction->fractionName != Stem(path))
        faults.push_back("fractionName \"" + fraction->fractionName + "\" is not the file's name \"" + Stem(path) +
                         "\"");

    std::set<std::string, std::less<>> known;
    for (const auto& file : assets.ListRecursive(kFractionsFolder, ".json"))
        if (!IsBase(file)) known.insert(Stem(file));

    std::map<std::string, int, std::less<>> named;
    for (const auto& relation : fraction->relations) {
        // Testing for exactly 2 reports a repeated name once: a third entry raises the count to 3
        // and adds no further fault.
        if (++named[relation.fractionName] == 2)
            faults.push_back("relations: \"" + relation.fractionName + "\" is named more than once");
        if (!known.contains(relation.fractionName))
            faults.push_back("relations: no faction \"" + relation.fractionName + "\"");
    }
    // The loop above finds names without a file; this one finds files without a relation.
    for (const auto& other : known)
        if (!named.contains(other)) faults.push_back("relations: nothing towards \"" + other + "\"");

    const engine::Localization texts(assets);
    if (!texts.HasKey("Fractions." + fraction->fractionName))
        faults.push_back("no text \"Fractions." + fraction->fractionName + "\"");

    ThrowContentFaults(path, faults);
}

}  // namespace greyfen
