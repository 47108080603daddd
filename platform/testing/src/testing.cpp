// The private folders of a test process and small file helpers for fixtures.
#include "vaelmor/testing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

namespace fs = std::filesystem;

namespace vaelmor::testing {

namespace {

std::string createProcessDir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vaelmor-test-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern holds the real folder name from here on.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create the test folder " + pattern);
    std::string dir = pattern + "/";
    fs::create_directories(dir + "drives");
    fs::create_directories(dir + "output");
    fs::create_directories(dir + "home");
    // Set in this process, so cadhost and the other programs a test starts inherit these values.
    setenv("VAELMOR_DRIVES", (dir + "drives").c_str(), 1);
    setenv("VAELMOR_REGISTRY", (dir + "registry.ini").c_str(), 1);
    setenv("VAELMOR_OUTPUT", (dir + "output").c_str(), 1);
    // Named shared memory and mutexes in a namespace of this process alone,
    // so that test programs running at once never meet by name.
    setenv("VAELMOR_OBJECTS", (dir + "objects").c_str(), 1);
    // Anything that still looks at the home folder finds an empty one.
    setenv("HOME", (dir + "home").c_str(), 1);
    // The desktop and the menu that shortcuts are saved into.
    setenv("XDG_DESKTOP_DIR", (dir + "home/Desktop").c_str(), 1);
    setenv("XDG_DATA_HOME", (dir + "home/.local/share").c_str(), 1);
    return dir;
}

}  // namespace

const std::string& processDir() {
    // The first call creates the folder and sets the variables; later calls only return the name.
    // Code that reads those variables must therefore run after it.
    static const std::string dir = createProcessDir();
    return dir;
}

std::string makeTempDir(const std::string& stem) {
    // One counter serves all stems: "t" and then "program" give t1/ and program2/. When the folder
    // exists already, create_directory returns false and the next number is tried; other errors
    // throw.
    static int counter = 0;
    for (;;) {
        std::string dir = processDir() + stem + std::to_string(++counter) + "/";
        if (fs::create_directory(dir)) return dir;
    }
}

void writeFile(const std::string& linuxPath, const std::string& bytes) {
    fs::path p(linuxPath);
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    std::ofstream out(linuxPath, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), (std::streamsize)bytes.size());
}

// A missing file and an empty one both give ""; fileExists tells them apart.
std::string readFile(const std::string& linuxPath) {
    std::ifstream in(linuxPath, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool fileExists(const std::string& linuxPath) {
    std::error_code ec;
    // With the error code, a path that cannot be examined gives false instead of an exception.
    return fs::exists(linuxPath, ec);
}

std::string sharedTool(const std::string& name) {
    // The repository's own copies, which a clean clone has too, else the
    // team's shared checks beside the repository.
    std::string path = std::string(VAELMOR_DEV_TOOLS) + "/" + name;
    if (access(path.c_str(), X_OK) != 0) path = std::string(VAELMOR_SHARED_TOOLS) + "/" + name;
    if (access(path.c_str(), X_OK) != 0) return "";
    // A tool that is present but lacks its packages counts as missing, so requireTool skips the
    // test where running the tool would fail it.
    if (name == "dxf-audit" && runCommand("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
        return "";
    if (name == "dxf-to-png" &&
        runCommand("command -v librecad >/dev/null && command -v pdftoppm >/dev/null && "
                   "/usr/bin/python3 -c 'import fontTools' >/dev/null 2>&1") != 0)
        return "";
    return path;
}

namespace {

// GTEST_SKIP returns from the function it stands in, which must be void, so it cannot stand in
// requireTool. The test itself runs on, and its caller has to check for "".
void skipWithout(const std::string& name) {
    GTEST_SKIP() << name << ", or a package it needs, is not on this machine (dev/deps installs them)";
}

}  // namespace

std::string requireTool(const std::string& name) {
    std::string path = sharedTool(name);
    if (path.empty()) skipWithout(name);
    return path;
}

// The shell runs the command, so callers quote their own words. Output is read to its end before
// pclose, since a program facing a full pipe would never finish. The result is -1 when the pipe
// cannot be opened, which leaves output untouched, or when the shell itself ends by a signal.
int runCommand(const std::string& command, std::string* output) {
    std::string full = command + " 2>&1";
    FILE* pipe = popen(full.c_str(), "r");
    if (!pipe) return -1;
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) text.append(buf, n);
    int status = pclose(pipe);
    if (output) *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

CadhostRun runCadhost(const std::string& script, const std::string& arguments) {
    std::string dir = makeTempDir("script");
    writeFile(dir + "s.scr", script);
    CadhostRun run;
    // The arguments go in unquoted, so the shell splits them into words; a path with spaces needs
    // the caller's own quotes. With /dev/null as input, a read meets the end of file instead of
    // waiting for keys.
    run.status = runCommand(installTree() + "arx/cadhost --script " + dir + "s.scr " +
                                arguments + " </dev/null",
                            &run.output);
    return run;
}

namespace {

// A word for the shell, whatever it holds.
std::string shellWord(const std::string& text) {
    // A single quote closes the word, adds an escaped quote and opens it again: it's becomes
    // 'it'\''s'. Empty text gives '', which still counts as an argument.
    std::string q = "'";
    for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

}  // namespace

ProgramRun runProgram(const std::string& program, const std::string& commandLine, const std::string& uiScript,
                      bool strict) {
    std::string dir = makeTempDir("program");
    ProgramRun run;
    run.pictures = dir + "png/";
    std::filesystem::create_directories(run.pictures);
    // Assignments in front of the command hold for this program alone and leave the test's own
    // environment as it was.
    std::string environment = "VAELMOR_PNG_DIR=" + shellWord(run.pictures) + " VAELMOR_STRICT_MSGBOX=" + (strict ? "1" : "0");
    std::string script;
    if (!uiScript.empty()) {
        script = dir + "ui.scr";
        writeFile(script, uiScript);
    }
    // Set even without a script, so that a value the test process holds, through ScopedEnvironment
    // say, does not reach the program.
    environment += " VAELMOR_UI_SCRIPT=" + shellWord(script);
    run.status = runCommand(environment + " " + shellWord(program) + " " + shellWord(commandLine) + " </dev/null", &run.output);
    return run;
}

ScopedEnvironment::ScopedEnvironment(const std::string& name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name.c_str())) {
        had_ = true;
        // Copied before setenv, which may invalidate the pointer getenv gave.
        old_ = old;
    }
    setenv(name.c_str(), value.c_str(), 1);
}

ScopedEnvironment::~ScopedEnvironment() {
    // had_ keeps a variable that was set but empty apart from one that was not set. Objects for
    // the same name must end in reverse order to restore the first value.
    if (had_) setenv(name_.c_str(), old_.c_str(), 1);
    else unsetenv(name_.c_str());
}

namespace {
size_t positionInOutput(const std::string& output, const std::string& text) {
    size_t p = output.find(text);
    // The test goes on after this failure, and npos comes back, which is greater than any real
    // position.
    EXPECT_NE(p, std::string::npos) << "missing \"" << text << "\" in:\n" << output;
    return p;
}
}  // namespace

size_t positionIn(const CadhostRun& run, const std::string& text) { return positionInOutput(run.output, text); }

size_t positionIn(const ProgramRun& run, const std::string& text) { return positionInOutput(run.output, text); }

}  // namespace vaelmor::testing
