// The decoder of what peers send, under libFuzzer: any bytes are refused cleanly or decode to a message
// that survives being encoded and decoded again.
#include "support/decode_check.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string fault = testing_support::CheckDecode({data, size});
    if (!fault.empty()) {
        std::fprintf(stderr, "decode check: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
