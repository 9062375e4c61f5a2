# korvat::spqr: SuiteSparse's sparse QR (SPQR) with CHOLMOD and
# SuiteSparse_config, the one method of the rank on both sides.
#   Linux: Debian's libsuitesparse-dev (headers in /usr/include/suitesparse).
#   Windows: cross-built here, static, from Debian's source packages
#     suitesparse, metis and lapack (cmake/suitesparse/CMakeLists.txt), once
#     per build folder, at the first configure; later configures reuse it.
if(TARGET korvat::spqr)
  return()
endif()
add_library(korvat::spqr INTERFACE IMPORTED)

if(NOT WIN32)
  find_path(KORVAT_SPQR_INCLUDE SuiteSparseQR.hpp PATH_SUFFIXES suitesparse REQUIRED)
  find_library(KORVAT_SPQR_LIBRARY spqr REQUIRED)
  find_library(KORVAT_CHOLMOD_LIBRARY cholmod REQUIRED)
  find_library(KORVAT_SUITESPARSECONFIG_LIBRARY suitesparseconfig REQUIRED)
  set_target_properties(korvat::spqr PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${KORVAT_SPQR_INCLUDE}
    INTERFACE_LINK_LIBRARIES "${KORVAT_SPQR_LIBRARY};${KORVAT_CHOLMOD_LIBRARY};${KORVAT_SUITESPARSECONFIG_LIBRARY}")
  return()
endif()

set(KORVAT_SUITESPARSE_DIR ${CMAKE_BINARY_DIR}/suitesparse)
set(prefix ${KORVAT_SUITESPARSE_DIR}/install)
set(recipe ${CMAKE_CURRENT_LIST_DIR}/suitesparse)
# The stamp names the recipe's own files' hash: an edited recipe builds again.
file(GLOB_RECURSE recipe_files LIST_DIRECTORIES false ${recipe}/*)
set(recipe_hash "")
foreach(f ${recipe_files} ${CMAKE_CURRENT_LIST_FILE} ${CMAKE_TOOLCHAIN_FILE})
  file(SHA256 ${f} h)
  string(APPEND recipe_hash ${h})
endforeach()
string(SHA256 recipe_hash "${recipe_hash}")
set(stamp ${prefix}/built.stamp)
set(built "")
if(EXISTS ${stamp})
  file(READ ${stamp} built)
endif()

if(NOT built STREQUAL recipe_hash)
  # The sources: Debian's source packages (a deb-src entry for the release
  # must be in apt's lists: .ci/run adds it), unpacked without the packaging
  # patches, which touch only Debian's own build.
  set(sources ${KORVAT_SUITESPARSE_DIR}/sources)
  file(MAKE_DIRECTORY ${sources})
  foreach(package suitesparse metis lapack)
    file(GLOB unpacked LIST_DIRECTORIES true ${sources}/${package}-*)
    list(FILTER unpacked EXCLUDE REGEX "\\.(dsc|xz|gz|bz2)$")
    if(NOT unpacked)
      message(STATUS "Debian source package ${package}: apt-get source")
      execute_process(COMMAND apt-get source --download-only -qq ${package}
        WORKING_DIRECTORY ${sources} RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE error)
      file(GLOB dsc ${sources}/${package}_*.dsc)
      if(NOT status EQUAL 0 OR NOT dsc)
        message(FATAL_ERROR "apt-get source ${package} failed (is a deb-src entry in apt's sources? .ci/run adds one):\n${error}")
      endif()
      execute_process(COMMAND dpkg-source --skip-patches -x ${dsc}
        WORKING_DIRECTORY ${sources} RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE error)
      if(NOT status EQUAL 0)
        message(FATAL_ERROR "dpkg-source -x ${dsc} failed:\n${error}")
      endif()
    endif()
  endforeach()
  file(GLOB suitesparse_source LIST_DIRECTORIES true ${sources}/suitesparse-*)
  file(GLOB metis_source LIST_DIRECTORIES true ${sources}/metis-*)
  file(GLOB lapack_source LIST_DIRECTORIES true ${sources}/lapack-*)
  list(FILTER suitesparse_source EXCLUDE REGEX "\\.(dsc|xz|gz|bz2)$")
  list(FILTER metis_source EXCLUDE REGEX "\\.(dsc|xz|gz|bz2)$")
  list(FILTER lapack_source EXCLUDE REGEX "\\.(dsc|xz|gz|bz2)$")

  # A fresh build: nothing of an earlier recipe's (or another folder's) cache.
  file(REMOVE_RECURSE ${KORVAT_SUITESPARSE_DIR}/build ${prefix})
  find_program(KORVAT_MINGW_GFORTRAN ${KORVAT_MINGW_TRIPLET}-gfortran-posix REQUIRED)
  set(jobs 8)
  message(STATUS "SuiteSparse, METIS and the reference BLAS/LAPACK for Windows: building (make -j${jobs})")
  string(TIMESTAMP started "%s")
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${recipe} -B ${KORVAT_SUITESPARSE_DIR}/build
      -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release
      -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
      -DCMAKE_Fortran_COMPILER=${KORVAT_MINGW_GFORTRAN}
      -DCMAKE_INSTALL_PREFIX=${prefix}
      -DSUITESPARSE_SOURCE=${suitesparse_source} -DMETIS_SOURCE=${metis_source} -DLAPACK_SOURCE=${lapack_source}
    RESULT_VARIABLE status OUTPUT_FILE ${KORVAT_SUITESPARSE_DIR}/configure.log ERROR_FILE ${KORVAT_SUITESPARSE_DIR}/configure.log)
  if(status EQUAL 0)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${KORVAT_SUITESPARSE_DIR}/build -j ${jobs} --target install
      RESULT_VARIABLE status OUTPUT_FILE ${KORVAT_SUITESPARSE_DIR}/build.log ERROR_FILE ${KORVAT_SUITESPARSE_DIR}/build.log)
  endif()
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "The Windows build of SuiteSparse failed: see ${KORVAT_SUITESPARSE_DIR}/configure.log and build.log")
  endif()
  string(TIMESTAMP finished "%s")
  math(EXPR seconds "${finished} - ${started}")
  message(STATUS "SuiteSparse for Windows built in ${seconds} s")
  file(WRITE ${stamp} ${recipe_hash})
endif()

# The libraries in link order; the Fortran run-time (BLAS, LAPACK) and
# quadmath from the cross compiler's own static libraries.
set(libraries)
foreach(lib spqr cholmod ccolamd camd colamd amd metis suitesparseconfig lapack blas)
  list(APPEND libraries ${prefix}/lib/lib${lib}.a)
endforeach()
set_target_properties(korvat::spqr PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${prefix}/include/suitesparse
  INTERFACE_LINK_LIBRARIES "${libraries};gfortran;quadmath")
