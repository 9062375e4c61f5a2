# The release for the suite's Windows folder:
# korvat-input-<version>-windows-x64.zip, to be unpacked into a suite folder:
#   bin\korvat-input.exe   the program (stripped)
#   Dat\*.dat              the examples
#   doc\README.md, doc\errors.md
# The working folders (work\) are made by the program on its first run.
set(KORVAT_ZIP_NAME korvat-input-${PROJECT_VERSION}-windows-x64.zip)
set(KORVAT_ZIP ${CMAKE_BINARY_DIR}/${KORVAT_ZIP_NAME})
set(stage ${CMAKE_BINARY_DIR}/zip)
find_program(KORVAT_MINGW_STRIP ${KORVAT_MINGW_TRIPLET}-strip)
set(strip_command)
if(KORVAT_MINGW_STRIP)
  set(strip_command COMMAND ${KORVAT_MINGW_STRIP} ${stage}/bin/korvat-input.exe)
endif()
add_custom_command(OUTPUT ${KORVAT_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}/bin ${stage}/Dat ${stage}/doc
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:korvat-input> ${stage}/bin/korvat-input.exe
  ${strip_command}
  COMMAND ${CMAKE_COMMAND} -E copy ${KORVAT_EXAMPLES} ${stage}/Dat/
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/docs/errors.md ${stage}/doc/
  COMMAND ${CMAKE_COMMAND} -E rm -f ${KORVAT_ZIP}
  COMMAND ${CMAKE_COMMAND} -E chdir ${stage} ${CMAKE_COMMAND} -E tar cf ${KORVAT_ZIP} --format=zip bin Dat doc
  DEPENDS korvat-input ${KORVAT_EXAMPLES} ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/docs/errors.md
  COMMENT "Packing ${KORVAT_ZIP_NAME}"
  VERBATIM)
add_custom_target(korvat_windows_zip ALL DEPENDS ${KORVAT_ZIP})
