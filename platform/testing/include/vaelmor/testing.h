// Helpers for the suite's tests: every test process runs with its own
// drive, registry and output folders (set up by the shared test main before
// any test runs) and its own install tree, so that no test touches the home
// folder, another test, or what running the suite left in the build's
// install tree.
#pragma once

#include <string>

namespace vaelmor::testing {

// The private folder of this test process (a fresh folder under $TMPDIR).
// VAELMOR_DRIVES, VAELMOR_REGISTRY, VAELMOR_OUTPUT and VAELMOR_OBJECTS
// (the namespace of named shared memory and mutexes) point inside it.
const std::string& processDir();

// A new empty folder inside processDir(), as a Linux path with a final "/".
std::string makeTempDir(const std::string& stem = "t");

// Writes bytes to a Linux path, creating the folders on the way.
void writeFile(const std::string& linuxPath, const std::string& bytes);

// Reads a whole file; empty when it does not exist.
std::string readFile(const std::string& linuxPath);

bool fileExists(const std::string& linuxPath);

// The shipped files as the build lays them out (KpTxt/, Lib/, word/, the
// root's own files, and the data files of arx/ without its programs):
// written by the build alone, never by a test or a run of the suite. Linux path with a final "/". Read it, or copy
// from it; never write into it.
std::string shippedTree();

// The folder of the built modules and programs (the build's arx/), Linux
// path with a final "/". A program run from here finds its settings in the
// build's runnable install tree: run the one of installTree() instead.
std::string programsFolder();

// The install tree of this test process, made on the first call: arx/ with
// the built modules and programs (hard links, copies where no link can be
// made) and a copy of the shipped tree. cadhost runs (runCadhost) use it, so
// the settings, styles and databases that a run writes stay in this
// process. Linux path with a final "/".
const std::string& installTree();

// A fresh install tree as installTree() is made, in a new folder inside
// processDir(), for a test that wants one of its own.
std::string makeInstallTree(const std::string& stem = "root");

// The path of a DXF check ("dxf-audit", "dxf-to-png"): the repository's own
// copy in dev/ (dxf-to-png gives LibreCAD the Chinese glyphs the suite's
// texts need), else the team's shared copy beside the repository, or "" when
// the tool (or what it needs) is not on this machine.
std::string sharedTool(const std::string& name);

// sharedTool(name) for a test that uses the real client: where it is
// missing, the running test is marked skipped (GTEST_SKIP, saying what is
// missing) and "" comes back, so that a run shows what did not run; the
// test's other checks still count. dev/run-tests installs every client.
std::string requireTool(const std::string& name);

// The pixels of a PNG that are not paper (white or transparent); -1 when
// the file is no picture. A picture of a drawing that has entities has ink.
long inkOf(const std::string& png);
// The size of a PNG in pixels; false when the file is no picture.
bool pictureSize(const std::string& png, int& width, int& height);

// LibreCAD's picture of a drawing (dev/dxf-to-png) written to png: expects
// it to come and to hold at least minimumInk pixels of ink, so that a blank
// page fails. Where LibreCAD is missing the test is marked skipped. Gives
// the ink, -1 without a picture.
long expectLibreCadPicture(const std::string& dxf, const std::string& png, long minimumInk = 1000);

// Runs a shell command, returns its exit status and fills output with what
// it printed (stdout and stderr together).
int runCommand(const std::string& command, std::string* output = nullptr);

// One run of the install tree's cadhost: its exit status and everything it
// printed.
struct CadhostRun {
    int status = -1;
    std::string output;
};

// Writes the script into a fresh folder and runs the cadhost of
// installTree() on it with the further arguments (modules to load, options,
// a drawing), its input closed.
CadhostRun runCadhost(const std::string& script, const std::string& arguments = "");

// One run of a stand-alone program of the suite (one built with
// vaelmor_dialog_program): its exit status, what it printed, and the folder
// its relative "@png" names were written to (a Linux path with a final "/").
struct ProgramRun {
    int status = -1;
    std::string output;
    std::string pictures;
};

// Runs the program (a Linux path) with commandLine as its one argument (the
// command line its WinMain gets, as CreateProcess hands it over), its
// dialogs worked by uiScript ("@" lines, UTF-8; empty for none) through
// VAELMOR_UI_SCRIPT, its pictures in a fresh folder through
// VAELMOR_PNG_DIR, strict message boxes unless strict is false, and its
// input closed.
ProgramRun runProgram(const std::string& program, const std::string& commandLine, const std::string& uiScript,
                      bool strict = true);

// An environment variable set for the life of the object and put back
// after: VAELMOR_UI_SCRIPT for the program that a module in a cadhost run
// will start, say (a child inherits the environment of cadhost, which
// inherits the test's).
class ScopedEnvironment {
public:
    ScopedEnvironment(const std::string& name, const std::string& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string name_;
    bool had_ = false;      // the variable was set before
    std::string old_;
};

// Where text stands in the run's output; a test failure that shows the whole
// output when it is not there.
size_t positionIn(const CadhostRun& run, const std::string& text);
size_t positionIn(const ProgramRun& run, const std::string& text);

}  // namespace vaelmor::testing

