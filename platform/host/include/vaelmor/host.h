// The host session, as the program cadhost and in-process tests run it:
// open or create a drawing, load modules, then read the command line from a
// script or the terminal until it ends or QUIT.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vaelmor::host {

struct SessionOptions {
    std::string root;                   // Linux path of the install tree; "" = the folder above cadhost's own
    std::vector<std::string> modules;   // loaded in order, by the names the suite uses
    std::string scriptFile;             // Linux path; "" = none
    std::string drawing;                // Windows or Linux path of the drawing to open; "" = a new one
    bool terminal = false;              // read the terminal when there is no script
    bool echoToStdout = true;           // false: output goes to the transcript only
    int pngWidth = 1000;                // pixels of the pictures the PNG command writes
    int pngHeight = 750;
};

// The picture size of a --png-size value: "W" "x" "H" (x, X, * or ×),
// each a whole number from 16 to 20000. false for anything else.
bool parsePictureSize(const std::string& text, int& width, int& height);

// cadhost --help: the options, every host command and every "@" verb of
// the UI driver, a line each (GBK).
std::string usageText();

// A whole run of cadhost. Returns the exit status: 0 when everything
// succeeded, 1 when a module did not load, a command was unknown or failed,
// or the script ended while a command still waited for input.
int runSession(const SessionOptions& options);

// The same in steps, for tests that run the host inside their own process.
// startSession returns false when the drawing or a module failed.
bool startSession(const SessionOptions& options);
// Runs a script (UTF-8 text, as a script file holds) until it ends or
// QUIT; returns false when something failed since the last call.
bool runScript(const std::string& utf8Script);
void endSession();

// Everything printed since the last clearTranscript, UTF-8.
std::string transcript();
void clearTranscript();

// Mounts an in-process command (for tests and the host's own commands).
void addCommand(const std::string& name, const std::string& group, std::function<void()> handler);

// The commands mounted in a group, in mount order, and how many times
// odreUnmountCmdGroup has been called for that group in this session (a
// module's unload must unmount its group once).
std::vector<std::string> commandsInGroup(const std::string& group);
int groupUnmountCalls(const std::string& group);

// The root folder of the install tree (Linux path, final "/").
const std::string& rootFolder();

}  // namespace vaelmor::host
