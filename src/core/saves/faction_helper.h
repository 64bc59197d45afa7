#pragma once

#include <memory>
#include <string_view>

namespace greyfen {

class Fraction;

/// Finds a faction asset by its name.
class FactionHelper final {
public:
    FactionHelper() = delete;

    /// The faction asset whose file name (without folder and extension) is the name, or nothing.
    static std::shared_ptr<const Fraction> GetFractionByName(std::string_view name);
};

}  // namespace greyfen
