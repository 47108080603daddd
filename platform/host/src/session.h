// The state of the one host session of the process, shared by the sources
// of platform/host: the command line (console, typed input, script or
// terminal), the command table, the modules, the system variables, and the
// loop that reads commands and answers.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "command_table.h"
#include "console.h"
#include "input_stream.h"
#include "module_loader.h"
#include "sysvars.h"
#include "virtual_view.h"
#include "vaelmor/hostui.h"

namespace vaelmor::host {

// The answers that sds_command hands to the command it runs.
struct ArgumentFeed {
    std::deque<Answer> answers;     // still to be given
    int askedPastEnd = 0;           // requests made after the last answer
};

class Session {
public:
    static Session& instance();

    Console console;
    CommandTable commands;
    ModuleLoader modules;
    SysVars vars;
    TypedQueue typed;
    std::unique_ptr<LineInput> input;   // the script or the terminal; null: none

    std::string root;                   // Linux path of the install tree, final "/"
    int pngWidth = 1000;                // pixels of the PNG command's pictures
    int pngHeight = 750;
    bool failed = false;                // something failed since the last runScript
    bool quitRequested = false;         // QUIT was typed
    bool scriptDry = false;             // the script ended
    bool drawingFailed = false;         // the drawing named at the start did not open
    bool terminalEnded = false;         // the person's terminal gave the end of input (Ctrl-D) for an answer

    // The request state of the running command.
    int depth = 0;                      // commands running, nested ones included
    long commandsStarted = 0;           // commands started at depth 0 in this session
    size_t typedAllowance = 0;          // typed bytes the running command may read
    std::vector<std::string> running;   // names of the running commands, outermost first
    std::vector<ArgumentFeed*> feeds;   // sds_command feeds, innermost last
    int initFlags = 0;                  // sds_initget flags for the next request
    std::string initKeywords;           // its keyword list
    std::string lastInput;              // what sds_getinput gives (GBK)
    std::string lastPrompt;             // the last prompt a request printed (GBK), shown again at the terminal
    int dryCancels = 0;                 // requests cancelled because the script ended

    // Step 1 of the loop.
    std::vector<std::pair<int, std::function<void()>>> pumpHooks;
    int nextPumpHookId = 1;
    // Step 3 of the loop, keyed upper-case.
    std::map<std::string, UiAction> uiActions;
    HWND mainWindow = nullptr;
    std::map<std::string, int> groupUnmounts;   // odreUnmountCmdGroup calls by upper-case group
    VirtualView view;                   // VIEWCTR, VIEWSIZE; changed by ZOOM

    // Reads one answer for a request, running the steps of the loop. The
    // prompt is printed first.
    Answer readAnswer(const std::string& prompt, bool withBlanks);
    // Reads commands until the input ends or QUIT.
    void runCommandLine();
    // Runs one command by the name typed (prefixes "_", "." and "'" allowed).
    // fromTyped: the name came from the typed queue, whose following bytes
    // are the command's own typed answers.
    bool runCommand(const std::string& typedName);
    // Runs a command with answers of its own (sds_command).
    int runCommandWith(const std::string& name, std::deque<Answer> answers);

    // A system variable's name typed as a command.
    bool runVariable(const std::string& name);

    void pump();
    void runUiAction(const std::string& line);
    // Prints a message of the host and marks the session failed.
    void fail(const std::string& message);
    void print(const std::string& gbk) { console.write(gbk); }
    // A person at the terminal reads the command line: the host may ask
    // and wait (QUIT's question, a message box's answer).
    bool personAtTerminal() const { return input && input->atTerminal(); }
    // The command's own answers follow on the line that named it (a word
    // after it, typed or in its sds_command list): "HELP NAME" as against
    // "HELP".
    bool answerWaitsOnLine() const;

private:
    Session();
    void callHandler(const Command& command);
};

// The handle of the main window until the window layer puts its own.
HWND defaultMainWindow();

}  // namespace vaelmor::host
