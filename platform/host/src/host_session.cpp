// A whole host session: the install tree, the drawing, the modules, then
// the command line until it ends.
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "builtins.h"
#include "document_manager.h"
#include "session.h"
#include "terminal.h"
#include "vaelmor/hostdrag.h"
#include "vaelmor/hostui.h"
#include "vaelmor/codepage.h"
#include "vaelmor/format.h"
#include "vaelmor/host.h"

namespace vaelmor::host {

namespace {

std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// The install tree is the folder above the one that holds cadhost, as it is
// for every module.
std::string defaultRoot() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "./";
    std::string exe(buf, (size_t)n);
    std::string dir = exe.substr(0, exe.find_last_of('/'));
    return withSlash(dir.substr(0, dir.find_last_of('/')));
}

std::string canonicalFolder(const std::string& folder) {
    char buf[PATH_MAX];
    return withSlash(realpath(folder.c_str(), buf) ? std::string(buf) : folder);
}

}  // namespace

bool parsePictureSize(const std::string& text, int& width, int& height) {
    // The separator: x, X, * or the multiplication sign as a terminal
    // types it (UTF-8).
    size_t at = std::string::npos, length = 1;
    for (size_t i = 0; i < text.size() && at == std::string::npos; ++i) {
        if (text[i] == 'x' || text[i] == 'X' || text[i] == '*') at = i;
        else if (text.compare(i, 2, "\xC3\x97") == 0) at = i, length = 2;
    }
    if (at == std::string::npos) return false;
    auto number = [](const std::string& digits, int& out) {
        if (digits.empty() || digits.size() > 5) return false;
        int n = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return false;
            n = n * 10 + (c - '0');
        }
        if (n < 16 || n > 20000) return false;
        out = n;
        return true;
    };
    int w = 0, h = 0;
    if (!number(text.substr(0, at), w) || !number(text.substr(at + length), h)) return false;
    width = w;
    height = h;
    return true;
}

bool startSession(const SessionOptions& options) {
    Session& s = Session::instance();
    s.console.setEcho(options.echoToStdout);
    s.root = canonicalFolder(options.root.empty() ? defaultRoot() : options.root);
    s.pngWidth = options.pngWidth;
    s.pngHeight = options.pngHeight;
    s.modules.setArxFolder(s.root + "arx/");
    s.failed = false;
    s.quitRequested = false;
    s.scriptDry = false;
    s.dryCancels = 0;
    registerBuiltinCommands(s);
    HostAppServices::instance().useInstallTree(s.root);
    installDragUi();
    installWindowLayer();
    s.drawingFailed = !openStartingDrawing(s, options.drawing);
    bool ok = !s.drawingFailed;
    for (const auto& name : options.modules) {
        std::string message;
        if (!s.modules.load(utf8ToGbk(name), message)) {
            s.fail(message);
            ok = false;
        } else if (!message.empty()) {
            s.print("\n" + message);
        }
    }
    return ok;
}

bool runScript(const std::string& utf8Script) {
    Session& s = Session::instance();
    s.failed = false;
    s.quitRequested = false;
    s.scriptDry = false;
    s.dryCancels = 0;
    s.input = std::make_unique<LineInput>(std::make_unique<ScriptLines>(utf8ToGbk(utf8Script)));
    s.runCommandLine();
    s.input.reset();
    return !s.failed;
}

void endSession() {
    Session& s = Session::instance();
    s.console.finishLine();
    s.console.setHoldPrompt(false);
    s.modules.unloadAll();
    // What the modules printed while they unloaded ends its line too.
    s.console.finishLine();
    // After the modules, which may still hold objects of the drawing.
    HostDocManager::instance().close();
    s.commands = CommandTable();
    s.groupUnmounts.clear();
    s.typed.clear();
    s.input.reset();
    s.uiActions.clear();
    s.pumpHooks.clear();
    s.vars = SysVars();
    s.mainWindow = defaultMainWindow();
}

int runSession(const SessionOptions& options) {
    Session& s = Session::instance();
    bool ok = startSession(options);
    if (s.drawingFailed && (!options.scriptFile.empty() || options.terminal)) {
        // The commands were meant for that drawing: run on a new one, they
        // would leave files that look like its results.
        s.print("\nThe commands are not run.");
    } else if (!options.scriptFile.empty()) {
        std::string error;
        auto lines = ScriptLines::fromFile(options.scriptFile, error);
        if (!lines) {
            s.fail(utf8ToGbk(error));
            ok = false;
        } else {
            s.input = std::make_unique<LineInput>(std::move(lines));
        }
    } else if (options.terminal) {
        s.input = std::make_unique<LineInput>(std::make_unique<TerminalLines>());
        s.console.setHoldPrompt(true);
    }
    installSignalHandlers(s.personAtTerminal());
    if (s.input) s.runCommandLine();
    if (int signal = stopSignal()) {
        // Asked to stop from outside: the host ends, the work does not go.
        s.print(vaelmor::format("\ncadhost was asked to stop (signal %d).", signal));
        keepUnsavedWork(s);
        ok = false;
    }
    ok = ok && !s.failed;
    endSession();
    return ok ? 0 : 1;
}

std::string transcript() { return gbkToUtf8(Session::instance().console.transcript()); }

void clearTranscript() { Session::instance().console.clearTranscript(); }

void addCommand(const std::string& name, const std::string& group, std::function<void()> handler) {
    Command c;
    c.name = name;
    c.group = group;
    c.function = std::move(handler);
    Session::instance().commands.mount(std::move(c));
}

std::vector<std::string> commandsInGroup(const std::string& group) {
    return Session::instance().commands.namesInGroup(group);
}

int groupUnmountCalls(const std::string& group) {
    auto& calls = Session::instance().groupUnmounts;
    auto it = calls.find(upperAscii(group));
    return it == calls.end() ? 0 : it->second;
}

const std::string& rootFolder() { return Session::instance().root; }

}  // namespace vaelmor::host
