#include "core/helpers/dice.h"
#include "engine/services/random.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

// Fortune is true exactly for the draws below the chance, and draws once a call whatever the chance.
TEST(Dice, FortuneComparesOneDrawFromZeroToNinetyNineWithTheChance) {
    for (const int chance : {-5, 0, 1, 50, 99, 100, 150}) {
        engine::Random::Shared().Seed(42);
        engine::Random mirror(42);
        for (int draw = 0; draw < 500; ++draw) {
            const int number = mirror.Range(0, 100);
            ASSERT_EQ(Dice::Fortune(chance), number < chance) << "chance " << chance << ", number " << number;
        }
    }
}

TEST(Dice, RndStaysInItsRange) {
    engine::Random::Shared().Seed(7);
    for (int draw = 0; draw < 200; ++draw) {
        const int whole = Dice::Rnd(3, 6);
        EXPECT_TRUE(whole >= 3 && whole < 6) << whole;
        const float number = Dice::Rnd(-1.0f, 1.0f);
        EXPECT_TRUE(number >= -1 && number <= 1) << number;
    }
    EXPECT_EQ(Dice::Rnd(4, 4), 4);
}

}  // namespace
}  // namespace greyfen
