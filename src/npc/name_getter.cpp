/*
 * Draws a random name that suits an NPC's faction and returns it localised. GetNpcName asks FormOf
 * how far the numbers of that faction go, draws one or two, lets NameKeys turn them into text keys
 * and joins the translated parts with a space. FormOf and NameKeys branch on the faction name
 * separately, so a change to one form usually touches both.
 */
#include "npc/name_getter.h"

#include "core/text/localize.h"
#include "engine/services/random.h"
#include "quests/fractions/fraction.h"

namespace greyfen {
namespace {

/// A uniform integer from 0 to last, both included.
int Draw(int last) { return engine::Random::Shared().Range(0, last + 1); }

/// How many numbered names a faction's form draws from: the last number of the first and the second part.
struct NameForm {
    int first = 38;
    int second = -1;  ///< -1: the name has one part
};

NameForm FormOf(const std::string& faction) {
    if (faction == "Military" || faction == "Duty") return {18, 18};
    if (faction == "Bandits") return {38, 38};
    // A single number in the braces leaves second at -1, so these names have one part.
    if (faction == "Organization" || faction == "Scientists") return {18};
    if (faction == "Mutants") return {0};
    return {38};
}

}  // namespace

std::vector<std::string> NameGetter::NameKeys(const std::string& faction, int n, int m) {
    const std::string first = std::to_string(n);
    const std::string second = std::to_string(m);
    if (faction == "Military" || faction == "Duty")
        return {"HumanNames.Military.Name." + first, "HumanNames.Military.Surname." + second};
    if (faction == "Bandits") return {"HumanNames.Name." + first, "HumanNames.Surname." + second};
    if (faction == "Mercenaries" || faction == "Scientists") return {"HumanNames." + faction + ".Name." + first};
    if (faction == "Organization") return {"HumanNames.Monolith.Name." + first};
    if (faction == "Mutants") return {"Creatures.ZombieArmed"};
    return {"HumanNames.Surname." + first};
}

std::string NameGetter::GetNpcName(const std::shared_ptr<const Fraction>& faction) {
    // A null faction becomes an empty string, which matches no branch and ends in the default
    // form: one surname numbered 0 to 38.
    return GetNpcName(faction ? faction->fractionName : std::string());
}

std::string NameGetter::GetNpcName(const std::string& faction) {
    const NameForm form = FormOf(faction);
    const int n = Draw(form.first);
    // The 0 is a filler: for a one-part form NameKeys puts it in no key.
    const int m = form.second >= 0 ? Draw(form.second) : 0;
    std::string name;
    for (const std::string& key : NameKeys(faction, n, m)) {
        if (!name.empty()) name += ' ';
        name += L::Localize(key);
    }
    return name;
}

}  // namespace greyfen
