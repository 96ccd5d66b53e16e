# Plays one scenario script on an empty data folder; the driver's exit status is the verdict.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
execute_process(COMMAND ${TERMINUS} script ${SCRIPT} --data-dir ${DATA} --validate
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "scenario failed (status ${status})\n--- stdout\n${out}\n--- stderr\n${err}")
endif()
