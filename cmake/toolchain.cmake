# Compiler settings shared by every target.
find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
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
endif()

function(greyfen_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
                                           -Wnon-virtual-dtor -Wno-missing-field-initializers -Werror)
endfunction()
