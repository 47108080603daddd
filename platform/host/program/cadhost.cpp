// cadhost: the console CAD host. It opens or creates a drawing, loads
// modules by name and reads the command line from a script, or from the
// terminal with a prompt when there is none.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "handleapi.h"
#include "synchapi.h"
#include "vaelmor/host.h"
#include "vaelmor/hostinstance.h"

namespace {

const char kUsage[] =
    "Usage: cadhost [--root DIR] [--load MODULE]... [--script FILE] [--png-size WxH] [DRAWING]\n"
    "\n"
    "Opens DRAWING (a .dxf, or a .dwg stored as .dxf) or a new drawing, loads\n"
    "each MODULE (\"lightsys\", \"holderscan.arx\", \"x.dll\" or a path; found in\n"
    "the arx folder of the install tree), then runs the commands of FILE, or\n"
    "reads commands from the terminal when there is no script.\n"
    "\n"
    "  --root DIR      the install tree (default: the folder above cadhost's own)\n"
    "  --load MODULE   load a module before the first command (repeatable)\n"
    "  --script FILE   read the command line from FILE\n"
    "  --png-size WxH  the size in pixels of the pictures PNG writes (default\n"
    "                  1000x750), 16 to 20000 each way: a larger one for a\n"
    "                  diagram whose labels are to be read\n"
    "  --help          show this text\n"
    "  --version       show the version\n"
    "\n"
    "A script line is typed as on a CAD command line: a blank or the line end\n"
    "ends a command name or an answer (only the line end, where a text with\n"
    "blanks is asked for). Answers: x,y or x,y,z (a click), a number, a\n"
    "keyword, an empty line (Enter), ESC (cancel), ~x,y (a cursor move without\n"
    "a click, one drag sample). A line starting with @ is an action of the UI\n"
    "driver. A script that ends while a command waits cancels that command.\n"
    "A DRAWING that does not open is reported, and no command is run.\n"
    "\n"
    "Built-in commands: OPEN file, NEW, CLOSE (leaves no drawing open), SAVE,\n"
    "SAVEAS file.dxf, PNG [Preview] file.png (the drawing, or with the last\n"
    "drag's preview), ZOOM, REDRAW, REGEN, EXPLODE, MTEDIT (a multi-line text's\n"
    "new contents on one line, \\P between paragraphs), APPLOAD module, ARX, QUIT.\n"
    "INSERT block or file, -LAYER Make/Set/New (the current layer), ATTEDIT (a\n"
    "picked block reference's attribute values typed in turn).\n"
    "File names are Windows paths, or Linux paths when they start with /.\n"
    "\n"
    "Exit status: 0 when everything succeeded; 1 when a module did not load,\n"
    "a command was unknown or failed, or the script ended while a command\n"
    "waited; 2 for a wrong command line.\n";

int usageError(const char* what) {
    std::fprintf(stderr, "cadhost: %s\nTry 'cadhost --help'.\n", what);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    vaelmor::host::SessionOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](const char* option) -> const char* {
            if (i + 1 >= argc) return nullptr;
            (void)option;
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("cadhost %s\n", VAELMOR_VERSION);
            return 0;
        }
        if (arg == "--png-size") {
            const char* v = value(arg.c_str());
            if (!v) return usageError("--png-size needs a value");
            if (!vaelmor::host::parsePictureSize(v, options.pngWidth, options.pngHeight))
                return usageError((std::string("--png-size wants WxH, 16 to 20000 pixels each way, not ") + v).c_str());
            continue;
        }
        if (arg == "--root" || arg == "--load" || arg == "--script") {
            const char* v = value(arg.c_str());
            if (!v) return usageError((arg + " needs a value").c_str());
            if (arg == "--root") options.root = v;
            else if (arg == "--load") options.modules.push_back(v);
            else options.scriptFile = v;
            continue;
        }
        if (arg.size() > 1 && arg[0] == '-') return usageError(("unknown option " + arg).c_str());
        if (!options.drawing.empty()) return usageError("more than one drawing given");
        options.drawing = arg;
    }
    options.terminal = options.scriptFile.empty();
    // Held while the session runs, so that the installer sees a running host.
    HANDLE instance = CreateMutexA(nullptr, FALSE, VAELMOR_HOST_INSTANCE_MUTEX);
    const int status = vaelmor::host::runSession(options);
    if (instance) CloseHandle(instance);
    return status;
}
