#pragma once

// The body of a fuzz target whose check answers a fault (or nothing) for the bytes: a fault stops the run
// with the input kept, as a crash does.
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#define GREYFEN_FUZZ_CHECK(check)                                                       \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
        const std::string fault = check;                                                \
        if (!fault.empty()) {                                                           \
            std::fprintf(stderr, "check: %s\n", fault.c_str());                         \
            std::abort();                                                               \
        }                                                                               \
        return 0;                                                                       \
    }

/// A fuzz target whose inputs are refused with an error line each: the log stays silent.
#define GREYFEN_FUZZ_QUIET                               \
    extern "C" int LLVMFuzzerInitialize(int*, char***) { \
        spdlog::set_level(spdlog::level::off);           \
        return 0;                                        \
    }

namespace fuzz {

/// Runs a check on a data folder of this process in memory, made empty for it and removed after it.
template <class Check>
std::string InDataFolder(Check check) {
    static const std::filesystem::path root = "/dev/shm/greyfen-fuzz-" + std::to_string(::getpid());
    std::string fault = check(root);
    std::filesystem::remove_all(root);
    return fault;
}

}  // namespace fuzz
