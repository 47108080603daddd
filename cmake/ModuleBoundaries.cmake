# Module boundaries that the build enforces. A library exports one public
# include folder, whose headers are included with their path
# ("lightsys/model/LsDistBox.h"); its other headers are PRIVATE, so a
# module that includes one of them does not compile.
#
#  vaelmor_private_header_check(NAME TARGET target
#                               PRIVATE_HEADER "x.h" [PRIVATE_HEADER ...]
#                               PUBLIC_HEADER "lib/area/y.h")
#      the test boundary.NAME: a probe file that includes a PRIVATE_HEADER,
#      compiled with what a module that links the target sees, must fail
#      to compile, and fail on that include; one that includes the
#      PUBLIC_HEADER must compile (so the failure is the boundary's, not
#      the probe's). The probes are targets of the build tree outside
#      "all" (boundary_NAME_public, boundary_NAME_private_N); the test
#      builds them with the build tree's own generator.

set(VAELMOR_BOUNDARY_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/check_private_header.cmake CACHE INTERNAL "")

function(vaelmor_private_header_check name)
  cmake_parse_arguments(A "" "TARGET;PUBLIC_HEADER" "PRIVATE_HEADER" ${ARGN})
  if(NOT A_TARGET OR NOT A_PUBLIC_HEADER OR NOT A_PRIVATE_HEADER)
    message(FATAL_ERROR "vaelmor_private_header_check(${name}): TARGET, PUBLIC_HEADER and PRIVATE_HEADER are needed")
  endif()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/boundary_${name})
  set(probes boundary_${name}_public)
  file(WRITE ${dir}/public.cpp "// A module that uses the public header.\n#include \"${A_PUBLIC_HEADER}\"\n")
  add_library(boundary_${name}_public OBJECT EXCLUDE_FROM_ALL ${dir}/public.cpp)
  target_compile_options(boundary_${name}_public PRIVATE ${VAELMOR_COMPILE_OPTIONS})
  target_link_libraries(boundary_${name}_public PRIVATE ${A_TARGET})
  set(headers)
  set(n 0)
  foreach(header IN LISTS A_PRIVATE_HEADER)
    math(EXPR n "${n} + 1")
    file(WRITE ${dir}/private_${n}.cpp "// A module that reaches into the library's insides.\n#include \"${header}\"\n")
    add_library(boundary_${name}_private_${n} OBJECT EXCLUDE_FROM_ALL ${dir}/private_${n}.cpp)
    target_compile_options(boundary_${name}_private_${n} PRIVATE ${VAELMOR_COMPILE_OPTIONS})
    target_link_libraries(boundary_${name}_private_${n} PRIVATE ${A_TARGET})
    list(APPEND probes boundary_${name}_private_${n})
    list(APPEND headers ${header})
  endforeach()
  string(REPLACE ";" "|" probes "${probes}")
  string(REPLACE ";" "|" headers "${headers}")
  add_test(NAME boundary.${name}
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} "-DPROBES=${probes}" "-DHEADERS=${headers}"
            -P ${VAELMOR_BOUNDARY_SCRIPT})
  # The probes are built in the build tree, which one build at a time may use.
  set_tests_properties(boundary.${name} PROPERTIES RESOURCE_LOCK vaelmor_build_tree LABELS boundary)
endfunction()
