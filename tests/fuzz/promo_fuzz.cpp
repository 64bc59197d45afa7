// Any bytes as the web API's reply to a promo code's look-up, as the promo field reads it
// (support/outside_input_checks.h).
#include "fuzz/fuzz_main.h"
#include "support/outside_input_checks.h"

GREYFEN_FUZZ_QUIET
GREYFEN_FUZZ_CHECK(testing_support::CheckPromoReply({data, size}))
