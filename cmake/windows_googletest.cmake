# GoogleTest for the Windows build: Debian's sources (package googletest)
# compiled with the cross compiler, as GTest::gtest and GTest::gtest_main.
# Its own code is compiled without the project's warnings; its headers are
# system headers to the tests.
set(KORVAT_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources (Debian's googletest package)")
if(NOT EXISTS ${KORVAT_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${KORVAT_GOOGLETEST_SOURCE} (Debian package googletest)")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
add_subdirectory(${KORVAT_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(target gtest gtest_main)
  target_compile_options(${target} PRIVATE -w)
  get_target_property(includes ${target} INTERFACE_INCLUDE_DIRECTORIES)
  set_target_properties(${target} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${includes}")
endforeach()
if(NOT TARGET GTest::gtest)
  add_library(GTest::gtest ALIAS gtest)
  add_library(GTest::gtest_main ALIAS gtest_main)
endif()

# Test sources left out of the Windows build: they need Linux itself.
set(KORVAT_WINDOWS_LEFT_OUT
  # runs the built program as a process with fork and waitpid, standard
  # output to /dev/full (the Windows program's runs: tests/windows/e2e_wine.py)
  ${CMAKE_SOURCE_DIR}/tests/run/binary_test.cpp
  # against gfortran's edits, a Linux program run through a shell
  ${CMAKE_SOURCE_DIR}/tests/text/fortran_agreement_test.cpp
  # PosixPlatform itself and the text of /proc/meminfo
  ${CMAKE_SOURCE_DIR}/tests/platform/system_files_test.cpp)
