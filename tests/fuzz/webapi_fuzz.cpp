// Any bytes as the target of a request to the web API, as its server answers it
// (support/outside_input_checks.h).
#include "fuzz/fuzz_main.h"
#include "support/outside_input_checks.h"

GREYFEN_FUZZ_QUIET
GREYFEN_FUZZ_CHECK(testing_support::CheckWebApiRequest({data, size}))
