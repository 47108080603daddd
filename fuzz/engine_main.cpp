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
//   fuzz_NAME_engine [-max_total_time=S] [-seed=N] [-max_len=B] [-artifact_prefix=DIR/] CORPUS...
//
// New inputs go into the first corpus folder. An input that ends the
// process (a sanitizer's report, a crash) is written to
// <artifact_prefix>crash-<hash> first, one that runs longer than 20 s to
// timeout-<hash>; the last line printed says how many inputs were run.
#include <algorithm>
#include <cctype>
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

#include <time.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);
// The sanitizers' runtime, when the build has one: called before a fatal
// report ends the process.
extern "C" __attribute__((weak)) void __sanitizer_set_death_callback(void (*callback)(void));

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

// The input being run, for the artifact a fatal report leaves.
const uint8_t* currentData = nullptr;
size_t currentSize = 0;
std::string artifactPrefix;

uint64_t hashOf(const uint8_t* data, size_t size) {
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 1099511628211ull;
    return h;
}

void writeArtifact(const char* kind) {
    if (!currentData) return;
    char name[64];
    std::snprintf(name, sizeof name, "%s-%016" PRIx64, kind, hashOf(currentData, currentSize));
    const std::string path = artifactPrefix + name;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(currentData, 1, currentSize, f);
        std::fclose(f);
        std::fprintf(stderr, "\n==engine== input written to %s\n", path.c_str());
    }
}

void onDeath() { writeArtifact("crash"); }

void onSignal(int signal) {
    writeArtifact(signal == SIGALRM ? "timeout" : "crash");
    std::_Exit(signal == SIGALRM ? 70 : 71);
}

struct Options {
    double maxTotalTime = 0;  // seconds; 0: until stopped
    unsigned seed = 0;
    size_t maxLength = 1 << 14;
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
        else if (const char* v = value("-artifact_prefix=")) artifactPrefix = v;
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
bool runOne(const std::vector<uint8_t>& input) {
    std::memset(edgeHits, 0, sizeof edgeHits);
    previousBlock = 0;
    currentData = input.data();
    currentSize = input.size();
    alarm(20);
    LLVMFuzzerTestOneInput(input.data(), input.size());
    alarm(0);
    currentData = nullptr;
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

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    Options options = parse(argc, argv);
    if (options.corpora.empty()) {
        std::fprintf(stderr, "usage: %s [-max_total_time=S] [-seed=N] [-max_len=B] CORPUS...\n", argv[0]);
        return 2;
    }
    if (!options.seed) options.seed = (unsigned)std::random_device{}();
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(onDeath);
    std::signal(SIGALRM, onSignal);
    std::signal(SIGSEGV, onSignal);
    std::signal(SIGABRT, onSignal);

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
