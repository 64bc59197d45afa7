// Any bytes as a session of four peers with the room server's and the chat server's rules, without sockets
// (support/outside_input_checks.h).
#include "fuzz/fuzz_main.h"
#include "support/outside_input_checks.h"

GREYFEN_FUZZ_QUIET
GREYFEN_FUZZ_CHECK(testing_support::CheckServerSession({data, size}))
