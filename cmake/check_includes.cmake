# Run at every build: no source file of the program or of its tests reaches
# another folder through a relative "../" include, which would step around
# the layers' own include roots.
file(GLOB_RECURSE files "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/tests/*.h"
     "${SOURCE_DIR}/tests/*.cpp")
set(bad "")
foreach(f ${files})
  file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"\\.\\./")
  if(lines)
    string(APPEND bad "\n  ${f}: ${lines}")
  endif()
endforeach()
if(bad)
  message(FATAL_ERROR "includes that step out of their layer with \"../\":${bad}")
endif()
file(TOUCH "${STAMP}")
