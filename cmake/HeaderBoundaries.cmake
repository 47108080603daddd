# The boundaries between the suite's libraries, checked by the build's
# tests: a library's private header must not be reachable from another
# library, while its public headers are.
#
#  vaelmor_expect_unreachable_header(NAME TARGET consumer HEADER "X.h")
#      a test that compiles a source of one line, #include "X.h", with the
#      include folders the target consumer compiles with (its own and those
#      its libraries give it), and passes only when the compiler says it
#      cannot find X.h: a reach into the insides fails to compile.
#  vaelmor_expect_reachable_header(NAME TARGET consumer HEADER "lib/X.h")
#      the same compile must succeed: the control that shows the first one
#      fails for the header and not for the command.
function(vaelmor_header_probe name consumer header)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  file(WRITE ${source} "#include \"${header}\"\n")
  set(includes "$<TARGET_PROPERTY:${consumer},INCLUDE_DIRECTORIES>")
  set(definitions "$<TARGET_PROPERTY:${consumer},COMPILE_DEFINITIONS>")
  add_test(NAME ${name}
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -finput-charset=UTF-8 -fexec-charset=GBK
            "$<$<BOOL:${includes}>:-I$<JOIN:${includes},;-I>>"
            "$<$<BOOL:${definitions}>:-D$<JOIN:${definitions},;-D>>"
            ${source}
    COMMAND_EXPAND_LISTS)
endfunction()

function(vaelmor_expect_unreachable_header name)
  cmake_parse_arguments(A "" "TARGET;HEADER" "" ${ARGN})
  vaelmor_header_probe(${name} ${A_TARGET} ${A_HEADER})
  string(REPLACE "." "\\." header_pattern "${A_HEADER}")
  set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "${header_pattern}: No such file or directory")
endfunction()

function(vaelmor_expect_reachable_header name)
  cmake_parse_arguments(A "" "TARGET;HEADER" "" ${ARGN})
  vaelmor_header_probe(${name} ${A_TARGET} ${A_HEADER})
endfunction()
