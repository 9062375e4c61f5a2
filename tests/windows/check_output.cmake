# A program's standard output against the lines it must print, line ends
# aside (CR LF from the Windows build, LF from the Linux one); the program's
# exit status must be 0.
#
# usage: cmake [-DEMULATOR=<wine64>] -DPROGRAM=<program> -DEXPECTED=<file> -P check_output.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${EMULATOR} ${PROGRAM} OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with ${status}:\n${output}${errors}")
endif()
string(REPLACE "\r\n" "\n" output "${output}")
file(READ ${EXPECTED} expected)
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "${PROGRAM} printed:\n${output}\nexpected (${EXPECTED}):\n${expected}")
endif()
message(STATUS "${PROGRAM}: as ${EXPECTED}")
