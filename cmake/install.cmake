# What an install lays out, for the two layouts of KORVAT_INSTALL_LAYOUT, and
# the Debian package made from the system layout (cpack -G DEB).
#
#   suite:  <prefix>/bin, <prefix>/Dat (the examples), <prefix>/work, as the
#           suite has always been laid out; the program works beside itself.
#   system: <prefix>/bin and <prefix>/share only; the program keeps its suite
#           folder in the user's data folder and never writes under <prefix>.
#
# Both: the docs in share/doc/korvat-input, the man page korvat-input(1), the
# bash completion, and the examples in share/korvat-input/examples.
set(KORVAT_DOC_DIR share/doc/korvat-input)

install(TARGETS korvat-input RUNTIME DESTINATION bin)
if(KORVAT_INSTALL_LAYOUT STREQUAL "suite")
  install(FILES ${KORVAT_EXAMPLES} DESTINATION Dat)
  install(DIRECTORY DESTINATION work)
endif()
install(FILES ${KORVAT_EXAMPLES} DESTINATION share/korvat-input/examples)
install(FILES README.md docs/errors.md DESTINATION ${KORVAT_DOC_DIR})
install(FILES packaging/completion.bash DESTINATION share/bash-completion/completions RENAME korvat-input)

# The man page and the Debian changelog, compressed as Debian wants them
# (gzip -9n: no name, no time stamp, so that the package is reproducible).
find_program(KORVAT_GZIP gzip)
set(KORVAT_MAN_PAGE ${CMAKE_SOURCE_DIR}/packaging/korvat-input.1)
set(KORVAT_COMPRESSED)
if(KORVAT_GZIP)
  foreach(pair "${KORVAT_MAN_PAGE}|korvat-input.1.gz" "${CMAKE_SOURCE_DIR}/packaging/changelog.Debian|changelog.Debian.gz")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 source)
    list(GET pair 1 target)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/share/${target}
      COMMAND ${KORVAT_GZIP} -9nc ${source} > ${CMAKE_BINARY_DIR}/share/${target}
      DEPENDS ${source} VERBATIM)
    list(APPEND KORVAT_COMPRESSED ${CMAKE_BINARY_DIR}/share/${target})
  endforeach()
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/share)
  install(FILES ${CMAKE_BINARY_DIR}/share/korvat-input.1.gz DESTINATION share/man/man1)
  set(KORVAT_CHANGELOG ${CMAKE_BINARY_DIR}/share/changelog.Debian.gz)
else()
  install(FILES ${KORVAT_MAN_PAGE} DESTINATION share/man/man1)
endif()
add_custom_target(korvat_compressed_docs ALL DEPENDS ${KORVAT_COMPRESSED})
if(KORVAT_INSTALL_LAYOUT STREQUAL "system")
  install(FILES packaging/copyright DESTINATION ${KORVAT_DOC_DIR})
  if(KORVAT_CHANGELOG)
    install(FILES ${KORVAT_CHANGELOG} DESTINATION ${KORVAT_DOC_DIR})
  endif()
endif()

# The Debian package: korvat-input_<version>-<release>_<arch>.deb, of the
# system layout under /usr, its dependencies worked out from the program by
# dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvat-input)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "korvat-input maintainers <maintainers@users.noreply.c-seed-b0c8cd77.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "input stage of the KORVAT suite for bar and cable structures")
# The synopsis is the summary above; this is the extended description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "korvat-input reads the description of a structure modelled as pin-jointed\n"
  "bars and cables, plane or spatial, checks it with numbered error codes in\n"
  "English or Romanian, writes a listing in fixed-column tables and a drawing\n"
  "of the model (SVG), and hands the model to the later stages of the suite\n"
  "through binary record files.")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The completion file is read by bash-completion; the program runs without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS bash-completion)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
