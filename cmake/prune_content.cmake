# Removes from the build's content folder every file that the content build does not make, then the folders
# that are left empty. Run with -DCONTENT_OUT=<the build's content folder> -DCONTENT_FILES=<list of the
# files it makes, one a line, relative to that folder>.
if(NOT IS_DIRECTORY "${CONTENT_OUT}")
  return()
endif()
file(STRINGS "${CONTENT_FILES}" kept ENCODING UTF-8)
file(GLOB_RECURSE present LIST_DIRECTORIES false RELATIVE "${CONTENT_OUT}" "${CONTENT_OUT}/*")
if(kept)
  list(REMOVE_ITEM present ${kept})
endif()
foreach(stale IN LISTS present)
  message(STATUS "Removing content/${stale}: content/ has no such file any more")
  file(REMOVE "${CONTENT_OUT}/${stale}")
endforeach()

file(GLOB_RECURSE folders LIST_DIRECTORIES true "${CONTENT_OUT}/*")
list(SORT folders ORDER DESCENDING)  # inner folders first
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY "${folder}")
    file(GLOB inside "${folder}/*")
    if(NOT inside)
      file(REMOVE_RECURSE "${folder}")
    endif()
  endif()
endforeach()
