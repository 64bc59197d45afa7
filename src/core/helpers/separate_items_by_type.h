#pragma once

#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace greyfen {

class Item;

class SeparateItemsByType final {
public:
    SeparateItemsByType() = delete;

    using Counts = std::vector<std::pair<std::shared_ptr<Item>, int>>;

    /// How often each item occurs in the list, the same item and not merely the same id, in the order of
    /// first occurrence.
    static Counts SeparateItemsByTypeMethod(std::span<const std::shared_ptr<Item>> items);
};

}  // namespace greyfen
