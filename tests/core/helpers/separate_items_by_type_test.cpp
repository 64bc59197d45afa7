/*
 * Counts how often each item object occurs in a list and checks both the counts and their order.
 */
#include "core/helpers/separate_items_by_type.h"
#include "model/items/item.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

TEST(SeparateItemsByType, CountsEachItemObjectInFirstOccurrenceOrder) {
    const auto knife = std::make_shared<Item>();
    const auto bread = std::make_shared<Item>();
    const auto otherBread = std::make_shared<Item>();  // equal in kind, still another item
    // Bread stands at places one, three and five, so it counts 3 and comes first, ahead of the
    // knife.
    const std::vector<std::shared_ptr<Item>> items{bread, knife, bread, otherBread, bread};
    const SeparateItemsByType::Counts expected{{bread, 3}, {knife, 1}, {otherBread, 1}};
    EXPECT_EQ(SeparateItemsByType::SeparateItemsByTypeMethod(items), expected);
    EXPECT_TRUE(SeparateItemsByType::SeparateItemsByTypeMethod({}).empty());
}

}  // namespace
}  // namespace greyfen
