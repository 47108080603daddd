# Build conventions shared by every folder of the suite.
#
#  vaelmor_library(NAME SOURCES ... [DEPENDS ...] [INCLUDES ...] [NO_SONAME_PREFIX])
#      a shared library in root/arx, named without the "lib" prefix, because
#      the suite derives settings-file names from its own module file
#      ("scribe.ini" from arx/scribe.so).
#  vaelmor_program(NAME SOURCES ... [DEPENDS ...])
#      a program in root/arx.
#  vaelmor_dialog_program(NAME SOURCES ... [DEPENDS ...] [OUTPUT_DIRECTORY DIR])
#      a stand-alone program of dialogs on platform/afx, in root/arx unless
#      told otherwise: afx's main gives its arguments to AfxWinMain, and its
#      dialogs take UI-driver actions from $VAELMOR_UI_SCRIPT (see
#      platform/afx/include/vaelmor/afx/program.h).
#  vaelmor_compile_alone(FILE ...)
#      test files of the folder that give their helpers names their
#      neighbours in the program use too: each is compiled alone, not in
#      a batch of the program's files.
#  vaelmor_test(NAME SOURCES ... [DEPENDS ...])
#      a GoogleTest program registered with CTest; it runs with private
#      drive, registry and output folders and works on a private install
#      tree (see platform/testing). It knows the shipped data
#      (VAELMOR_SHIPPED_ROOT) and the built programs (VAELMOR_ARX_DIR), not
#      the runnable install tree, whose settings running the suite changes.

set(VAELMOR_ROOT ${CMAKE_BINARY_DIR}/root CACHE INTERNAL "install tree")
set(VAELMOR_ARX ${VAELMOR_ROOT}/arx CACHE INTERNAL "modules and programs")
set(VAELMOR_SHIPPED ${CMAKE_BINARY_DIR}/shipped CACHE INTERNAL "the shipped data as laid out, which only the build writes")
file(MAKE_DIRECTORY ${VAELMOR_ARX})

# Sources are UTF-8; narrow text is GBK at run time, as on the original platform.
set(VAELMOR_COMPILE_OPTIONS
  -Wall -Wextra
  -finput-charset=UTF-8 -fexec-charset=GBK
  -fno-fast-math)

function(vaelmor_apply_options target)
  target_compile_options(${target} PRIVATE ${VAELMOR_COMPILE_OPTIONS})
  set_target_properties(${target} PROPERTIES
    BUILD_RPATH "${VAELMOR_ARX}"
    INSTALL_RPATH "$ORIGIN")
endfunction()

# The standard headers the suite's sources read most cost more to parse
# than most of those sources take to compile. They are precompiled twice,
# once as code for libraries (position-independent) and once as code for
# programs, each by a target of no code of its own, and every library and
# program of the suite reads the one of its kind. A source that defines a
# macro these headers depend on is given the headers as it reads them:
# the compiler checks that the precompiled state still holds.
set(VAELMOR_STANDARD_HEADERS
  <algorithm> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem>
  <functional> <map> <memory> <set> <string> <string_view> <unordered_map>
  <utility> <vector>)

# The C++ sources of a target read these system headers precompiled.
function(vaelmor_precompile_headers target)
  foreach(header IN LISTS ARGN)
    string(REPLACE ">" "$<ANGLE-R>" header "${header}")
    target_precompile_headers(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${header}>")
  endforeach()
endfunction()

function(vaelmor_standard_header_target kind out)
  set(pch_target vaelmor_standard_header_${kind})
  if(NOT TARGET ${pch_target})
    set(source ${CMAKE_BINARY_DIR}/${pch_target}.cpp)
    if(kind STREQUAL "program")
      # In a tree built for the fuzz engines' coverage (Sanitizers.cmake)
      # every block of a program calls the engine's hook; this program has
      # no engine, so it is given a hook of its own that calls nothing.
      set(code "int main() { return 0; }\n")
      if(VAELMOR_FUZZ_COVERAGE)
        string(PREPEND code "extern \"C\" __attribute__((no_sanitize_coverage)) void __sanitizer_cov_trace_pc() {}\n")
      endif()
      file(WRITE ${source} "${code}")
      add_executable(${pch_target} ${source})
    else()
      # Objects, not a shared library: a shared library's own macro would
      # be one the sources reading the headers do not define.
      file(WRITE ${source} "void vaelmor_standard_header_library() {}\n")
      add_library(${pch_target} OBJECT ${source})
    endif()
    vaelmor_apply_options(${pch_target})
    vaelmor_precompile_headers(${pch_target} ${VAELMOR_STANDARD_HEADERS})
  endif()
  set(${out} ${pch_target} PARENT_SCOPE)
endfunction()

function(vaelmor_apply_common target)
  vaelmor_apply_options(${target})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    vaelmor_standard_header_target(program pch_target)
  else()
    vaelmor_standard_header_target(library pch_target)
  endif()
  target_precompile_headers(${target} REUSE_FROM ${pch_target})
endfunction()

function(vaelmor_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS;INCLUDES" ${ARGN})
  add_library(${name} SHARED ${A_SOURCES})
  set_property(GLOBAL APPEND PROPERTY VAELMOR_INSTALL_TREE_TARGETS ${name})
  vaelmor_apply_common(${name})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${VAELMOR_ARX}
    BUILD_RPATH "$ORIGIN;${VAELMOR_ARX}")
  if(A_INCLUDES)
    target_include_directories(${name} PUBLIC ${A_INCLUDES})
  endif()
  if(A_DEPENDS)
    target_link_libraries(${name} PUBLIC ${A_DEPENDS})
  endif()
  if(A_PRIVATE_DEPENDS)
    target_link_libraries(${name} PRIVATE ${A_PRIVATE_DEPENDS})
  endif()
endfunction()

function(vaelmor_program name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  set_property(GLOBAL APPEND PROPERTY VAELMOR_INSTALL_TREE_TARGETS ${name})
  vaelmor_apply_common(${name})
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${VAELMOR_ARX}
    BUILD_RPATH "$ORIGIN;${VAELMOR_ARX}")
  if(A_DEPENDS)
    target_link_libraries(${name} PRIVATE ${A_DEPENDS})
  endif()
endfunction()

function(vaelmor_dialog_program name)
  cmake_parse_arguments(A "" "OUTPUT_DIRECTORY" "SOURCES;DEPENDS" ${ARGN})
  vaelmor_program(${name} SOURCES ${A_SOURCES} DEPENDS afxmain ${A_DEPENDS})
  if(A_OUTPUT_DIRECTORY)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${A_OUTPUT_DIRECTORY})
  endif()
endfunction()

function(vaelmor_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  vaelmor_apply_options(${name})
  # A test's own code is mostly expectation macros, which the optimiser
  # spends most of a test build on; -O1 compiles them in half the time and
  # the code under test keeps the build's own optimisation.
  if(CMAKE_BUILD_TYPE MATCHES "Release|RelWithDebInfo")
    target_compile_options(${name} PRIVATE -O1)
  endif()
  # The test framework's header costs more to read than most test files
  # themselves: it is precompiled once, by a program of no tests built
  # with the tests' own options, and every test program reads that (it
  # reads most of the standard headers itself; adding the rest made the
  # test files slower to compile).
  if(NOT TARGET vaelmor_test_header)
    file(WRITE ${CMAKE_BINARY_DIR}/test_header_main.cpp "int main() { return 0; }\n")
    add_executable(vaelmor_test_header ${CMAKE_BINARY_DIR}/test_header_main.cpp)
    vaelmor_apply_options(vaelmor_test_header)
    if(CMAKE_BUILD_TYPE MATCHES "Release|RelWithDebInfo")
      target_compile_options(vaelmor_test_header PRIVATE -O1)
    endif()
    target_link_libraries(vaelmor_test_header PRIVATE GTest::gtest GTest::gmock)
    vaelmor_precompile_headers(vaelmor_test_header <gtest/gtest.h>)
  endif()
  target_precompile_headers(${name} REUSE_FROM vaelmor_test_header)
  # What a test file costs to compile is mostly the framework's templates,
  # instantiated again by every file that includes it: a test program's
  # files are compiled eight at a time, as one source, which pays for
  # them once a batch.
  # In a batch each file is an include of one source, so the compiler warns
  # of a fixture in a file's anonymous namespace as if a header declared
  # it: a warning that means nothing here.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${A_DEPENDS} vaelmor_test_main GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    VAELMOR_SHIPPED_ROOT="${VAELMOR_SHIPPED}"
    VAELMOR_ARX_DIR="${VAELMOR_ARX}"
    VAELMOR_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    VAELMOR_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
endfunction()

function(vaelmor_compile_alone)
  set_source_files_properties(${ARGN} DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
