#include "core/saves/faction_helper.h"

#include "core/saves/load_resources.h"

namespace greyfen {

std::shared_ptr<Fraction> FactionHelper::GetFractionByName(std::string_view name) {
    (void)name;
    return nullptr;
}

}  // namespace greyfen
