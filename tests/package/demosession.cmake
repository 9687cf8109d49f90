# Plays tests/package/demo-session.play on a copy of the demo railway the build made and compares
# the output with demo-session.out; scripts/package-check.sh plays the same on the installed one.
set(work "${BUILD_DIR}/demo-session")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
file(COPY "${BUILD_DIR}/share/korvat4w/beispiel/Beispielanlage.MDB" DESTINATION "${work}")
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env KORVAT4W_USER_DIR=${work}/user XDG_CONFIG_HOME=${work}/config
            "${BUILD_DIR}/bin/korvat4w-cli" play --device sim --fake-clock
            "${work}/Beispielanlage.MDB" "${SOURCE_DIR}/demo-session.play"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
file(READ "${SOURCE_DIR}/demo-session.out" expected)
file(REMOVE_RECURSE "${work}")
if(NOT result EQUAL 0 OR NOT output STREQUAL expected)
    message(FATAL_ERROR "play on the demo railway (exit ${result}):\n${output}${errors}\n"
                        "expected:\n${expected}")
endif()
