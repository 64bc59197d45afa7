/*
 * Converts integers to an enum and checks that a defined number gives its value while an undefined
 * one throws.
 */
#include "core/helpers/enum_converter.h"
#include "core/events/action_type.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

TEST(EnumConverter, GivesDefinedValuesAndRefusesOthersByNumberAndName) {
    EXPECT_EQ(EnumConverter::IntToEnum<ActionType>(0), ActionType::CreateConstructObject);
    EXPECT_EQ(EnumConverter::IntToEnum<ActionType>(4), ActionType::Open);
    // 5 is just past the highest number accepted above and -1 just below the lowest, so both ends
    // are tried.
    for (const int number : {5, -1}) {
        try {
            EnumConverter::IntToEnum<ActionType>(number);
            ADD_FAILURE() << number << " was accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Value " + std::to_string(number) + " is not a valid value for enum type ActionType.");
        }
    }
}

}  // namespace
}  // namespace greyfen
