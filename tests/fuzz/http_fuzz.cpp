// Any bytes as a web server's whole answer to the HTTP client's GET, sent from loopback
// (support/outside_input_checks.h).
#include "fuzz/fuzz_main.h"
#include "support/outside_input_checks.h"

GREYFEN_FUZZ_QUIET
GREYFEN_FUZZ_CHECK(testing_support::CheckHttpReply({data, size}))
