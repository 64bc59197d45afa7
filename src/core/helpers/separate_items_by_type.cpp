/*
 * Counts repeated items with a linear search through the entries gathered so far, which keeps them
 * in order of first occurrence.
 */
#include "core/helpers/separate_items_by_type.h"

#include <algorithm>

namespace greyfen {

SeparateItemsByType::Counts SeparateItemsByType::SeparateItemsByTypeMethod(
    std::span<const std::shared_ptr<Item>> items) {
    Counts counts;
    for (const auto& item : items) {
        // Compares pointers: the list A, B, A gives A with 2, then B with 1.
        auto found = std::find_if(counts.begin(), counts.end(), [&](const auto& entry) { return entry.first == item; });
        if (found == counts.end())
            counts.emplace_back(item, 1);
        else
            ++found->second;
    }
    return counts;
}

}  // namespace greyfen
