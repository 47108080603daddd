# The test of vaelmor_private_header_check (ModuleBoundaries.cmake): the
# first probe (the public header) builds, each other one fails on its
# private header. -DBUILD_DIR, -DPROBES and -DHEADERS ("|"-separated).
string(REPLACE "|" ";" probes "${PROBES}")
string(REPLACE "|" ";" headers "${HEADERS}")
list(POP_FRONT probes public)

execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${public}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the public header does not compile (${public}):\n${output}")
endif()
message(STATUS "${public}: the public header compiles")

foreach(probe header IN ZIP_LISTS probes headers)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${probe}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(result EQUAL 0)
    message(FATAL_ERROR "${probe}: the private header ${header} compiles in a module that links the library")
  endif()
  string(FIND "${output}" "${header}: No such file or directory" refused)
  if(refused EQUAL -1)
    message(FATAL_ERROR "${probe} failed, but not on its include of ${header}:\n${output}")
  endif()
  message(STATUS "${probe}: ${header} is private, the build fails")
endforeach()
