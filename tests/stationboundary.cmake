# Fails when code outside src/core/station asks which digital format the layout uses or calls a
# protocol's own commands: callers say what they mean through CommandStation, and only the
# protocol implementations know the link, its preparation and its frames. The column names of
# the layout file (MM_Ausgang) are data and may appear anywhere.
set(forbidden
    "StationLink"
    "stationlink\\.h"
    "Formatfeld[ \t]*[!=]="
    "isDcc[ \t]*\\("
    "Schaltbefehl"
    "Fahrbefehl"
    "Funktionsbefehl"
    "Richtungswechsel"
    "Schnittstelle_einrichten"
    "prepareMarklin"
    "writeMarklin"
    "Rahmen_senden"
    "sendTwiceKeepingOpen"
    "connectAtStart"
    "[A-Za-z_]\\.link[^A-Za-z0-9_]")
file(GLOB_RECURSE sources "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
set(faults "")
foreach(source ${sources})
    file(RELATIVE_PATH relative "${SOURCE_DIR}" "${source}")
    if(relative MATCHES "^core/station/")
        continue()
    endif()
    file(STRINGS "${source}" lines)
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        foreach(pattern ${forbidden})
            if(line MATCHES "${pattern}")
                string(STRIP "${line}" shown)
                string(APPEND faults "  ${relative}:${number}: ${shown}\n")
                break()
            endif()
        endforeach()
    endforeach()
endforeach()
if(faults)
    message(FATAL_ERROR "Protocol details outside the command station:\n${faults}")
endif()
list(LENGTH sources count)
message(STATUS "station boundary: ${count} files checked")
