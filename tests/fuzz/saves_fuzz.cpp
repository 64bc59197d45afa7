// Any bytes as every file that the game reads from its save folder, read as the game reads them
// (support/outside_input_checks.h), in a data folder of this process in memory, removed after each input.
#include "fuzz/fuzz_main.h"
#include "support/outside_input_checks.h"

GREYFEN_FUZZ_QUIET
GREYFEN_FUZZ_CHECK(fuzz::InDataFolder([&](const auto& root) {
    return testing_support::CheckSaveFiles({data, size}, root);
}))
