# Runs the game's content check over the built content: it must pass, and its standard output, which carries the
# faults alone, must stay empty (what the loaders log goes to standard error).
execute_process(COMMAND ${GAME} --content-dir ${CONTENT} --check-content
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the content check failed (${rc}):\n${out}${err}")
endif()
if(NOT out STREQUAL "")
  message(FATAL_ERROR "the content check found no fault but wrote to standard output:\n${out}")
endif()
