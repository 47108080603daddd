# Runs the engine over a one-input corpus for each way its target can end
# the process (see stops.cpp) and checks that the input is kept in the
# artifacts with the engine's status saying it broke; an input that breaks
# nothing leaves no artifact and a status of 0.
#   cmake -DENGINE=<fuzz_engine_stops> -DWORK=<folder> -P check_stops.cmake
foreach(kind U S A E T N)
  set(dir ${WORK}/${kind})
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir}/corpus ${dir}/artifacts)
  set(input "${kind}x")
  file(WRITE ${dir}/corpus/seed "${input}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            ${ENGINE} -max_total_time=1 -timeout=2 -seed=1 -artifact_prefix=${dir}/artifacts/ ${dir}/corpus
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  file(GLOB kept ${dir}/artifacts/*)
  if(kind STREQUAL "N")
    # Mutations of an input that does nothing may become one that breaks
    # ("Ux"...): only the seed's own run is looked at, by its status.
    if(NOT status EQUAL 0 AND NOT kept)
      message(FATAL_ERROR "${kind}: status ${status} with nothing kept\n${out}\n${err}")
    endif()
    continue()
  endif()
  if(status EQUAL 0)
    message(FATAL_ERROR "${kind}: the engine said nothing broke\n${out}\n${err}")
  endif()
  list(LENGTH kept count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${kind}: ${count} inputs kept in ${dir}/artifacts, not 1\n${out}\n${err}")
  endif()
  file(READ ${kept} content)
  if(NOT content STREQUAL input)
    message(FATAL_ERROR "${kind}: kept \"${content}\", not the input \"${input}\"")
  endif()
  get_filename_component(name ${kept} NAME)
  if(kind STREQUAL "T" AND NOT name MATCHES "^timeout-")
    message(FATAL_ERROR "${kind}: an input that never ends kept as ${name}")
  endif()
  if(NOT kind STREQUAL "T" AND NOT name MATCHES "^crash-")
    message(FATAL_ERROR "${kind}: kept as ${name}")
  endif()
  message(STATUS "${kind}: status ${status}, kept ${name}")
endforeach()
