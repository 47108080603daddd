// cadhost: the console CAD host. It opens or creates a drawing, loads
// modules by name and reads the command line from a script, or from the
// terminal with a prompt when there is none.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "handleapi.h"
#include "synchapi.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/hostinstance.h"

namespace {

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
            std::fputs(vaelmor::gbkToUtf8(vaelmor::host::usageText()).c_str(), stdout);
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
