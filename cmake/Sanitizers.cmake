# -DVAELMOR_SANITIZE=ON builds the whole suite with AddressSanitizer and
# UndefinedBehaviorSanitizer (a conversion of a double out of range to an
# integer included, which GCC leaves out of "undefined"), every report
# fatal, so that the tests and the fuzz corpora replayed under it fail on
# the first fault. Use a build folder of its own.
option(VAELMOR_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(VAELMOR_SANITIZE)
  set(VAELMOR_SANITIZER_FLAGS
    -fsanitize=address,undefined,float-cast-overflow
    -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  add_compile_options(${VAELMOR_SANITIZER_FLAGS})
  add_link_options(${VAELMOR_SANITIZER_FLAGS})
endif()

# -DVAELMOR_FUZZ_COVERAGE=ON builds every target but the fuzzing engine
# with GCC's -fsanitize-coverage=trace-pc, which calls the engine's hook at
# each basic block, so that the engine sees which inputs reach new code.
# Only the fuzz engines can be linked in such a tree (dev/fuzz builds them).
option(VAELMOR_FUZZ_COVERAGE "Build for the coverage feedback of fuzz/engine_main.cpp" OFF)
if(VAELMOR_FUZZ_COVERAGE)
  add_compile_options($<$<NOT:$<BOOL:$<TARGET_PROPERTY:VAELMOR_NO_COVERAGE>>>:-fsanitize-coverage=trace-pc>)
endif()
