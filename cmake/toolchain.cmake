# Compiler settings shared by every target.
# The optimised and test presets precompile common headers; `./run tidy` and the fuzz preset do not, so a source
# that uses a header without including it still fails there. A precompiled header is not the same from one compile
# to the next, yet trees still share the compiler cache: the header's own compile is cached like any other, so a
# second tree takes the first one's header, and then the sources built on it, from the cache. That needs the
# cache to rewrite the paths under a common base folder and not to hash the working folder, as it must anyway
# for trees to share sources built with debug information. The test programs precompile theirs in every preset
# (greyfen_test_headers below).
option(GREYFEN_PCH "Precompile the headers that nearly every source includes" OFF)

find_program(CCACHE ccache)
if(CCACHE)
  # The cache takes sources built on a precompiled header only when told that its defines and time macros match;
  # the other sources are cached as they would be without it.
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE})
endif()

include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=mold GREYFEN_HAS_MOLD)
if(GREYFEN_HAS_MOLD)
  add_link_options(-fuse-ld=mold)
endif()
# The debug information of the sanitized test programs is large: linked compressed, a build tree takes less disk.
check_linker_flag(CXX -Wl,--compress-debug-sections=zlib GREYFEN_HAS_COMPRESSED_DEBUG)
if(GREYFEN_HAS_COMPRESSED_DEBUG)
  add_link_options(-Wl,--compress-debug-sections=zlib)
endif()

if(GREYFEN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # The sanitizers give every check a record that points at its source and type: a position-independent program
  # would carry millions of relocations and apply them all at each start, which a test run does thousands of
  # times. Linked at a fixed address, a sanitized program starts in about half the time and is a third smaller.
  add_link_options(-no-pie)
endif()

function(greyfen_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
                                           -Wnon-virtual-dtor -Wno-missing-field-initializers -Werror)
endfunction()

# The headers that nearly every source reaches, parsed once a library rather than once a source: a cold optimised
# build spends about a fifth less, a sanitized one about an eighth less. See GREYFEN_PCH above.
set(GREYFEN_COMMON_HEADERS <algorithm> <array> <chrono> <cmath> <cstdint> <filesystem> <functional> <map> <memory>
    <optional> <set> <span> <stdexcept> <string> <string_view> <unordered_map> <utility> <vector> <fmt/format.h>
    <glm/vec2.hpp> <glm/geometric.hpp> <nlohmann/json.hpp>)
function(greyfen_common_headers target)
  if(NOT GREYFEN_PCH)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE ${GREYFEN_COMMON_HEADERS})
endfunction()

# The same and the test framework, for a test program. Their sources carry the build tree's folders in their
# defines (the content, the test data), so the cache never shares them between trees anyway; precompiled, a
# cold build of them spends about a tenth less.
function(greyfen_test_headers target)
  target_precompile_headers(${target} PRIVATE ${GREYFEN_COMMON_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
endfunction()
