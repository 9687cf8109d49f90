# Installs the build into a scratch prefix and fails when something a desktop needs is missing
# or does not fit together: the programs, the data with the demo railway and its pictures, the
# menu entry, the icons it names and the manual pages.
set(prefix "${BUILD_DIR}/install-check")
file(REMOVE_RECURSE "${prefix}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${errors}")
endif()

set(faults "")
foreach(file bin/korvat4w bin/korvat4w-cli bin/korvat4w-sim
             share/korvat4w/neu.MDB share/korvat4w/neux.MDB share/korvat4w/KORVAT0.bmp
             share/korvat4w/Pfiff.wav
             share/korvat4w/beispiel/Beispielanlage.MDB
             share/korvat4w/beispiel/bilder/br24.png share/korvat4w/beispiel/bilder/v100.png
             share/korvat4w/beispiel/bilder/e10.png share/korvat4w/beispiel/bilder/koef.png
             share/applications/korvat4w.desktop
             share/icons/hicolor/scalable/apps/korvat4w.svg
             share/icons/hicolor/16x16/apps/korvat4w.png
             share/icons/hicolor/48x48/apps/korvat4w.png
             share/icons/hicolor/256x256/apps/korvat4w.png
             share/man/man1/korvat4w.1.gz share/man/man1/korvat4w-cli.1.gz
             share/man/man1/korvat4w-sim.1.gz share/man/de/man1/korvat4w.1.gz
             share/man/de/man1/korvat4w-cli.1.gz share/man/de/man1/korvat4w-sim.1.gz)
    if(NOT EXISTS "${prefix}/${file}")
        string(APPEND faults "  missing: ${file}\n")
    endif()
endforeach()

# The menu entry starts an installed program under the icon's name, in a main category.
file(STRINGS "${prefix}/share/applications/korvat4w.desktop" entry)
foreach(expected "Type=Application" "Exec=korvat4w" "Icon=korvat4w" "Terminal=false")
    list(FIND entry "${expected}" found)
    if(found EQUAL -1)
        string(APPEND faults "  korvat4w.desktop lacks ${expected}\n")
    endif()
endforeach()
list(FILTER entry INCLUDE REGEX "^Categories=")
if(NOT entry MATCHES "^Categories=(.+;)?(AudioVideo|Development|Education|Game|Graphics|Network|Office|Science|Settings|System|Utility);")
    string(APPEND faults "  korvat4w.desktop: no main category in '${entry}'\n")
endif()

file(REMOVE_RECURSE "${prefix}")
if(faults)
    message(FATAL_ERROR "The installation is incomplete:\n${faults}")
endif()
