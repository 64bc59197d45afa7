#pragma once

#include <memory>
#include <string>
#include <vector>

namespace greyfen {

class Fraction;

/// Random localised names of NPCs by faction.
class NameGetter {
public:
    static std::string GetNpcName(const std::shared_ptr<const Fraction>& faction);
    /// By the faction's name; an empty name gives the neutral form.
    static std::string GetNpcName(const std::string& faction);
    /// The text keys of the name's parts, with the random numbers given (the second is used only by the forms
    /// of two parts).
    static std::vector<std::string> NameKeys(const std::string& faction, int n, int m);
};

}  // namespace greyfen
