// A target that ends its process in each of the ways a fuzzed parser can,
// chosen by the input's first byte, for the test that the engine keeps the
// input whatever the way: UndefinedBehaviorSanitizer's report ('U'), a
// fault ('S'), an abort ('A'), an exit of its own ('E') and an input that
// never ends ('T'). Any other input does nothing.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    volatile int big = INT_MAX;
    switch (data[0]) {
        case 'U': return big + data[1];  // signed overflow: the sanitizer's report ends the run
        case 'S': *(volatile int*)(uintptr_t)(data[1] + 16) = 1; return 0;
        case 'A': std::abort();
        case 'E': std::exit(3);
        case 'T':
            for (;;) big = big - 1 + 1;
        default: return 0;
    }
}
