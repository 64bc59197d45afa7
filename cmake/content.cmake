# Builds content/ into the build folder: SVG art becomes PNG, sound recipes become audio,
# everything else is copied. Each file is its own rule, so a change rebuilds only that file.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
# The drawing tool takes and frees large buffers for its filters and masks, which the C library would hand
# back to the system and fault in again every time; kept in its heap, the terrain is drawn in about a quarter less
# time, the same picture to the byte.
set(GREYFEN_DRAWING_ENV GLIBC_TUNABLES=glibc.malloc.mmap_threshold=33554432:glibc.malloc.trim_threshold=268435456)
find_program(SOX sox REQUIRED)

set(GREYFEN_CONTENT_OUT ${CMAKE_BINARY_DIR}/content)
file(GLOB_RECURSE GREYFEN_CONTENT_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/content
     ${CMAKE_SOURCE_DIR}/content/*)

set(outputs)
foreach(rel IN LISTS GREYFEN_CONTENT_FILES)
  set(src ${CMAKE_SOURCE_DIR}/content/${rel})
  get_filename_component(ext ${rel} LAST_EXT)
  get_filename_component(dir ${rel} DIRECTORY)
  get_filename_component(stem ${rel} NAME_WLE)
  if(ext STREQUAL ".svg")
    set(out ${GREYFEN_CONTENT_OUT}/${dir}/${stem}.png)
    add_custom_command(OUTPUT ${out} DEPENDS ${src}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${GREYFEN_CONTENT_OUT}/${dir}
      COMMAND ${CMAKE_COMMAND} -E env ${GREYFEN_DRAWING_ENV} ${RSVG_CONVERT} --format=png --output=${out} ${src}
      COMMENT "Drawing ${rel}" VERBATIM)
  elseif(ext STREQUAL ".sox")
    set(out ${GREYFEN_CONTENT_OUT}/${dir}/${stem}.ogg)
    add_custom_command(OUTPUT ${out} DEPENDS ${src} ${CMAKE_SOURCE_DIR}/tools/render-sound
      COMMAND ${CMAKE_COMMAND} -E make_directory ${GREYFEN_CONTENT_OUT}/${dir}
      COMMAND ${CMAKE_SOURCE_DIR}/tools/render-sound ${src} ${out}
      COMMENT "Rendering ${rel}" VERBATIM)
  else()
    set(out ${GREYFEN_CONTENT_OUT}/${rel})
    add_custom_command(OUTPUT ${out} DEPENDS ${src}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${out} VERBATIM)
  endif()
  list(APPEND outputs ${out})
endforeach()

# Fonts come from Debian's font packages.
foreach(font /usr/share/fonts/truetype/play/Play-Regular.ttf /usr/share/fonts/truetype/play/Play-Bold.ttf
             /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
             /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf
             /usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf)
  get_filename_component(name ${font} NAME)
  set(out ${GREYFEN_CONTENT_OUT}/fonts/${name})
  add_custom_command(OUTPUT ${out} DEPENDS ${font}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font} ${out} VERBATIM)
  list(APPEND outputs ${out})
endforeach()

# The build's content folder holds only what the rules above make: a file removed or renamed in content/ is
# removed here too on the next build, so that no stale copy is read beside its successor.
set(kept)
foreach(out IN LISTS outputs)
  cmake_path(RELATIVE_PATH out BASE_DIRECTORY ${GREYFEN_CONTENT_OUT} OUTPUT_VARIABLE rel_out)
  cmake_path(NORMAL_PATH rel_out)
  list(APPEND kept ${rel_out})
endforeach()
list(JOIN kept "\n" kept_text)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/content_files.txt CONTENT "${kept_text}\n" @ONLY)
add_custom_target(greyfen_content_prune
  COMMAND ${CMAKE_COMMAND} -DCONTENT_OUT=${GREYFEN_CONTENT_OUT} -DCONTENT_FILES=${CMAKE_BINARY_DIR}/content_files.txt
          -P ${CMAKE_SOURCE_DIR}/cmake/prune_content.cmake
  COMMENT "Dropping content files that content/ no longer has" VERBATIM)

add_custom_target(greyfen_content ALL DEPENDS ${outputs})
add_dependencies(greyfen_content greyfen_content_prune)
