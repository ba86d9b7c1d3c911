# Runs a generator tool and fails when what it writes differs from the expected file.
# Expects TOOL, ARGS (a ;-list passed before the output flag), OUTPUT and EXPECTED.
file(REMOVE ${OUTPUT})
execute_process(COMMAND ${TOOL} ${ARGS} --output ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TOOL} failed: ${result}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${EXPECTED} RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "${OUTPUT} differs from ${EXPECTED}")
endif()
