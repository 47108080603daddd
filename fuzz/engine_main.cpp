// The fuzzing engine of our own: a main for the LLVMFuzzerTestOneInput of a
// target, for machines where no engine of the usual kinds runs (GCC is the
// compiler, since clang refuses -fexec-charset=GBK, and the packaged AFL++
// plugin refuses this GCC). It keeps a corpus, mutates its inputs as
// libFuzzer does (bits, bytes, runs of bytes, numbers that break
// arithmetic, pieces of other inputs, words of the seeds) and keeps each
// mutation that reaches code no input reached before. Coverage comes from
// GCC's -fsanitize-coverage=trace-pc, which calls __sanitizer_cov_trace_pc
// at every basic block of the code built with it; without it the engine
// still runs, mutating the seeds blindly.
//
//   fuzz_NAME_engine [-max_total_time=S] [-seed=N] [-max_len=B] [-timeout=S] [-artifact_prefix=DIR/] CORPUS...
//
// New inputs go into the first corpus folder. The engine runs the inputs
// in a process of its own and watches it: whatever ends that process with
// an input under way (a sanitizer's report, UndefinedBehaviorSanitizer's
// as well as AddressSanitizer's, a signal, an exit of the target, an input
// that runs longer than -timeout seconds, 20 unless told) leaves that input
// in <artifact_prefix>crash-<hash> (timeout-<hash> for the last), since the
// input is in memory the watcher shares before it is run. The last line
// printed says how many inputs were run, or which input broke the target.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace fs = std::filesystem;

namespace {

// Edges between basic blocks, AFL's way: the block's address mixed with the
// one before it, counted in a map of bytes.
constexpr size_t kMapSize = 1 << 16;
uint8_t edgeHits[kMapSize];
uintptr_t previousBlock = 0;
bool coverageSeen = false;

// The buckets a hit count falls into (1, 2, 3, 4-7, 8-15, 16-31, 32-127,
// 128+): a loop run more often than before is new, run once more is not.
uint8_t bucketOf(uint8_t hits) {
    if (hits == 0) return 0;
    if (hits < 4) return (uint8_t)(1u << (hits - 1));
    if (hits < 8) return 8;
    if (hits < 16) return 16;
    if (hits < 32) return 32;
    if (hits < 128) return 64;
    return 128;
}

uint8_t seenBuckets[kMapSize];

uint64_t hashOf(const uint8_t* data, size_t size) {
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 1099511628211ull;
    return h;
}

// The input under way, in memory shared with the watching process, which
// reads it once the runner is gone, however it went: no report, signal or
// exit can end the runner before the input is where the watcher finds it.
struct InputUnderWay {
    uint32_t running;  // 1 from before the input is run until it returned
    uint64_t size;     // bytes of data
    uint8_t data[1];   // max_len bytes
};
InputUnderWay* underWay = nullptr;

InputUnderWay* mapInputUnderWay(size_t maxLength) {
    void* p = ::mmap(nullptr, sizeof(InputUnderWay) + maxLength, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) {
        std::perror("==engine== no memory to share with the runner");
        std::exit(2);
    }
    return static_cast<InputUnderWay*>(p);
}

struct Options {
    double maxTotalTime = 0;  // seconds; 0: until stopped
    unsigned seed = 0;
    size_t maxLength = 1 << 14;
    unsigned timeout = 20;    // seconds an input may run
    std::string artifactPrefix;
    std::vector<std::string> corpora;
};

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* flag) -> const char* {
            size_t n = std::strlen(flag);
            return a.compare(0, n, flag) == 0 ? a.c_str() + n : nullptr;
        };
        if (const char* v = value("-max_total_time=")) o.maxTotalTime = std::atof(v);
        else if (const char* v = value("-seed=")) o.seed = (unsigned)std::strtoul(v, nullptr, 10);
        else if (const char* v = value("-max_len=")) o.maxLength = std::strtoul(v, nullptr, 10);
        else if (const char* v = value("-timeout=")) o.timeout = (unsigned)std::strtoul(v, nullptr, 10);
        else if (const char* v = value("-artifact_prefix=")) o.artifactPrefix = v;
        else if (a[0] == '-') std::fprintf(stderr, "==engine== flag not known, left out: %s\n", a.c_str());
        else o.corpora.push_back(a);
    }
    return o;
}

std::vector<uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Texts that break the arithmetic and the parsers of the suite's files:
// the ends of the integer types, numbers no double holds, GBK lead bytes
// without their second byte, and the separators of its formats.
const char* const kInteresting[] = {
    "0", "-1", "1", "255", "256", "65535", "65536", "2147483647", "-2147483648", "2147483648", "4294967295",
    "9223372036854775807", "-9223372036854775808", "99999999999", "1e308", "-1e308", "1e-320", "inf", "nan",
    "0x7fffffff", "\x81", "\xFE", "\x81'", "'", "\"", "]", "[", "#", "$", "=", "\r\n", "\n", "..\\", "%s%n",
};

class Mutator {
public:
    Mutator(unsigned seed, size_t maxLength) : random_(seed), maxLength_(maxLength) {}

    // Words of the seeds (runs of letters, digits and GBK characters), so
    // that the keys and the section names of the formats come back.
    void learnWords(const std::vector<uint8_t>& input) {
        std::string word;
        for (size_t i = 0; i <= input.size(); ++i) {
            uint8_t c = i < input.size() ? input[i] : 0;
            if (std::isalnum(c) || c >= 0x80) {
                word += (char)c;
                continue;
            }
            if (word.size() >= 2 && word.size() <= 32 && words_.size() < 4096 && knownWords_.insert(word).second)
                words_.push_back(word);
            word.clear();
        }
    }

    std::vector<uint8_t> mutate(const std::vector<uint8_t>& input, const std::vector<std::vector<uint8_t>>& corpus) {
        std::vector<uint8_t> out = input;
        const int steps = 1 + (int)below(8);
        for (int s = 0; s < steps; ++s) step(out, corpus);
        if (out.size() > maxLength_) out.resize(maxLength_);
        return out;
    }

private:
    size_t below(size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(random_) : 0; }

    void insertText(std::vector<uint8_t>& out, const std::string& text) {
        const size_t at = below(out.size() + 1);
        out.insert(out.begin() + (long)at, text.begin(), text.end());
    }

    void step(std::vector<uint8_t>& out, const std::vector<std::vector<uint8_t>>& corpus) {
        switch (below(10)) {
        case 0:  // flip a bit
            if (!out.empty()) out[below(out.size())] ^= (uint8_t)(1u << below(8));
            break;
        case 1:  // a random byte
            if (!out.empty()) out[below(out.size())] = (uint8_t)below(256);
            break;
        case 2:  // insert bytes
            out.insert(out.begin() + (long)below(out.size() + 1), 1 + below(4), (uint8_t)below(256));
            break;
        case 3: {  // erase a run
            if (out.empty()) break;
            const size_t at = below(out.size()), n = 1 + below(std::min<size_t>(16, out.size() - at));
            out.erase(out.begin() + (long)at, out.begin() + (long)(at + n));
            break;
        }
        case 4: {  // repeat a run
            if (out.empty()) break;
            const size_t at = below(out.size()), n = 1 + below(std::min<size_t>(64, out.size() - at));
            std::vector<uint8_t> run(out.begin() + (long)at, out.begin() + (long)(at + n));
            const size_t times = 1 + below(4);
            for (size_t t = 0; t < times; ++t) out.insert(out.begin() + (long)below(out.size() + 1), run.begin(), run.end());
            break;
        }
        case 5:
        case 6:
            insertText(out, kInteresting[below(sizeof kInteresting / sizeof kInteresting[0])]);
            break;
        case 7: {  // a number of the input replaced by an interesting one
            std::vector<size_t> digits;
            for (size_t i = 0; i < out.size(); ++i)
                if (std::isdigit(out[i]) && (i == 0 || !std::isdigit(out[i - 1]))) digits.push_back(i);
            if (digits.empty()) break;
            size_t at = digits[below(digits.size())], end = at;
            while (end < out.size() && std::isdigit(out[end])) ++end;
            const std::string text = kInteresting[below(14)];
            out.erase(out.begin() + (long)at, out.begin() + (long)end);
            out.insert(out.begin() + (long)at, text.begin(), text.end());
            break;
        }
        case 8:  // a word of the seeds
            if (!words_.empty()) insertText(out, words_[below(words_.size())]);
            break;
        default: {  // a piece of another input
            if (corpus.empty()) break;
            const std::vector<uint8_t>& other = corpus[below(corpus.size())];
            if (other.empty()) break;
            const size_t from = below(other.size()), n = 1 + below(other.size() - from);
            out.insert(out.begin() + (long)below(out.size() + 1), other.begin() + (long)from,
                       other.begin() + (long)(from + n));
            break;
        }
        }
    }

    std::mt19937 random_;
    size_t maxLength_;
    std::vector<std::string> words_;
    std::unordered_set<std::string> knownWords_;
};

// Runs one input; true when it reached a bucket of an edge no input reached.
unsigned inputTimeout = 20;
bool runOne(const std::vector<uint8_t>& input) {
    std::memset(edgeHits, 0, sizeof edgeHits);
    previousBlock = 0;
    underWay->size = input.size();
    std::memcpy(underWay->data, input.data(), input.size());
    __atomic_store_n(&underWay->running, 1u, __ATOMIC_SEQ_CST);
    // An input that runs too long is ended by the alarm's own signal; the
    // watcher tells it by that signal.
    alarm(inputTimeout);
    LLVMFuzzerTestOneInput(input.data(), input.size());
    alarm(0);
    __atomic_store_n(&underWay->running, 0u, __ATOMIC_SEQ_CST);
    bool fresh = false;
    for (size_t i = 0; i < kMapSize; ++i) {
        if (!edgeHits[i]) continue;
        coverageSeen = true;
        const uint8_t bucket = bucketOf(edgeHits[i]);
        if (seenBuckets[i] & bucket) continue;
        seenBuckets[i] |= bucket;
        fresh = true;
    }
    return fresh;
}

// Seconds of a monotonic clock (<chrono> holds a text the GBK execution
// character set cannot take).
double now() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + t.tv_nsec * 1e-9;
}

size_t edgesSeen() {
    return (size_t)std::count_if(std::begin(seenBuckets), std::end(seenBuckets), [](uint8_t b) { return b != 0; });
}

}  // namespace

// Called by GCC's instrumentation at every basic block of the code under
// test, from the very first: the resolver that picks a function's variant
// for the processor (target_clones) runs while the program is being loaded,
// before the sanitizers' runtime has mapped its shadow memory, so the hook
// itself is left uninstrumented, or its first call would crash the program.
extern "C" __attribute__((no_sanitize("address", "undefined"))) void __sanitizer_cov_trace_pc() {
    const uintptr_t block = (uintptr_t)__builtin_return_address(0);
    const size_t edge = ((block >> 1) ^ previousBlock) & (kMapSize - 1);
    if (edgeHits[edge] != 255) ++edgeHits[edge];
    previousBlock = block >> 1;
}

namespace {

// The runner: reads the corpora, then mutates and runs inputs until the
// time is up. Its exit status is the engine's when nothing broke.
int runInputs(const Options& options) {
    inputTimeout = options.timeout;
    Mutator mutator(options.seed, options.maxLength);
    std::vector<std::vector<uint8_t>> corpus;
    for (const std::string& folder : options.corpora) {
        fs::create_directories(folder);
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::vector<uint8_t> bytes = readBytes(file);
            if (bytes.size() > options.maxLength) bytes.resize(options.maxLength);
            mutator.learnWords(bytes);
            runOne(bytes);
            corpus.push_back(std::move(bytes));
        }
    }
    if (corpus.empty()) corpus.push_back({});
    std::printf("==engine== seed %u, %zu inputs read, %zu edges; coverage %s\n", options.seed, corpus.size(),
                edgesSeen(), coverageSeen ? "from the instrumented code" : "none: the code is not built for it");
    std::fflush(stdout);

    const double start = now();
    double lastReport = start;
    std::mt19937 pick(options.seed ^ 0x9E3779B9u);
    uint64_t runs = 0, found = 0;
    for (;;) {
        const double elapsed = now() - start;
        if (options.maxTotalTime > 0 && elapsed >= options.maxTotalTime) break;
        // Newer inputs are picked more often: they are where the engine is.
        const size_t n = corpus.size();
        const size_t index = std::uniform_int_distribution<size_t>(0, 3)(pick) == 0
                                 ? std::uniform_int_distribution<size_t>(0, n - 1)(pick)
                                 : n - 1 - std::min(n - 1, std::uniform_int_distribution<size_t>(0, 15)(pick));
        std::vector<uint8_t> input = mutator.mutate(corpus[index], corpus);
        ++runs;
        if (runOne(input)) {
            ++found;
            char name[32];
            std::snprintf(name, sizeof name, "new-%016" PRIx64, hashOf(input.data(), input.size()));
            std::ofstream(fs::path(options.corpora[0]) / name, std::ios::binary)
                .write((const char*)input.data(), (std::streamsize)input.size());
            corpus.push_back(std::move(input));
        }
        if (now() - lastReport > 30) {
            lastReport = now();
            std::printf("==engine== %" PRIu64 " runs, %zu inputs, %zu edges, %.0f s\n", runs, corpus.size(), edgesSeen(),
                        elapsed);
            std::fflush(stdout);
        }
    }
    const double elapsed = now() - start;
    std::printf("==engine== done: %" PRIu64 " executions in %.0f s (%.0f/s), %" PRIu64
                " new inputs, %zu edges, nothing failed\n",
                runs, elapsed, runs / std::max(elapsed, 1e-9), found, edgesSeen());
    return 0;
}

// The watcher: waits for the runner, and when it ended with an input under
// way writes that input out and says why the runner ended.
int watch(pid_t runner, const Options& options) {
    // An interrupt of the engine is the runner's too (it reaches both from
    // a terminal; a signal sent to the engine alone is passed on).
    static pid_t watched;
    watched = runner;
    struct sigaction pass = {};
    pass.sa_handler = [](int signal) { ::kill(watched, signal); };
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &pass, nullptr);
    int status = 0;
    while (::waitpid(runner, &status, 0) < 0)
        if (errno != EINTR) {
            std::perror("==engine== lost the runner");
            return 2;
        }
    const bool signalled = WIFSIGNALED(status);
    const int signal = signalled ? WTERMSIG(status) : 0;
    const int code = signalled ? 0 : WEXITSTATUS(status);
    if (!__atomic_load_n(&underWay->running, __ATOMIC_SEQ_CST)) return signalled ? 128 + signal : code;
    if (signal == SIGINT || signal == SIGTERM || signal == SIGHUP) return 128 + signal;  // stopped, not broken
    const bool timedOut = signal == SIGALRM;
    const size_t size = std::min<size_t>(underWay->size, options.maxLength);
    char name[64];
    std::snprintf(name, sizeof name, "%s-%016" PRIx64, timedOut ? "timeout" : "crash", hashOf(underWay->data, size));
    const std::string path = options.artifactPrefix + name;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        const bool whole = std::fwrite(underWay->data, 1, size, f) == size;
        if (std::fclose(f) == 0 && whole)
            std::fprintf(stderr, "\n==engine== input written to %s\n", path.c_str());
        else
            std::fprintf(stderr, "\n==engine== the input could not be written whole to %s\n", path.c_str());
    } else {
        std::fprintf(stderr, "\n==engine== the input could not be written to %s: %s\n", path.c_str(), std::strerror(errno));
    }
    if (timedOut) {
        std::fprintf(stderr, "==engine== an input ran longer than %u s\n", options.timeout);
        return 70;
    }
    if (signalled) std::fprintf(stderr, "==engine== the runner was ended by signal %d (%s)\n", signal, strsignal(signal));
    else std::fprintf(stderr, "==engine== the runner ended with status %d while an input was under way\n", code);
    return signalled ? 71 : (code ? code : 72);
}

}  // namespace

int main(int argc, char** argv) {
    Options options = parse(argc, argv);
    if (options.corpora.empty()) {
        std::fprintf(stderr,
                     "usage: %s [-max_total_time=S] [-seed=N] [-max_len=B] [-timeout=S] [-artifact_prefix=DIR/] CORPUS...\n",
                     argv[0]);
        return 2;
    }
    if (!options.timeout) options.timeout = 20;
    if (!options.seed) options.seed = (unsigned)std::random_device{}();
    underWay = mapInputUnderWay(options.maxLength);
    std::fflush(nullptr);
    const pid_t runner = ::fork();
    if (runner < 0) {
        std::perror("==engine== no process for the runner");
        return 2;
    }
    if (runner > 0) return watch(runner, options);
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    return runInputs(options);
}
