// The chat protocol's decoder under libFuzzer: any bytes are refused cleanly or decode to a message that
// survives being encoded and decoded again.
#include "fuzz/fuzz_main.h"
#include "support/decode_check.h"

GREYFEN_FUZZ_CHECK(testing_support::CheckChatDecode({data, size}))
