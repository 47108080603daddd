// The built-in commands that load and unload modules, and QUIT; and what
// every built-in command shares.
#include "builtins.h"
#include "document_manager.h"
#include "session.h"
#include "vaelmor/codepage.h"

namespace vaelmor::host {

namespace {

void loadModule(Session& s, const std::string& name) {
    if (name.empty()) return;
    std::string message;
    if (!s.modules.load(name, message)) {
        s.fail(message);
        return;
    }
    if (message.empty()) message = name + " loaded.";
    s.print("\n");
    s.print(message);
}

void unloadModule(Session& s, const std::string& name) {
    if (name.empty()) return;
    std::string message;
    if (!s.modules.unload(name, message)) {
        s.fail(message);
        return;
    }
    s.print("\n");
    s.print(name + " unloaded.");
}

void listModules(Session& s) {
    if (s.modules.modules().empty()) s.print("\nNo modules are loaded.");
    for (const auto& m : s.modules.modules()) s.print("\n" + m.name);
}

// QUIT leaves at once in a script, and when nothing is unsaved; a person
// at the terminal is asked about unsaved work first (Cancel, or Escape,
// stays). An end of input for the answer (the terminal closed) keeps the
// work in a recovery file.
void quitCommand(Session& s) {
    switch (askAboutUnsavedChanges(s)) {
    case UnsavedChanges::MayGo: s.quitRequested = true; return;
    case UnsavedChanges::TerminalEnded:
        keepUnsavedWork(s);
        s.quitRequested = true;
        return;
    case UnsavedChanges::Cancelled: return;
    case UnsavedChanges::NotSaved: s.print("\nThe drawing is not saved; cadhost stays."); return;
    }
}

}  // namespace

void keepUnsavedWork(Session& s) {
    HostDocManager& docs = HostDocManager::instance();
    if (!docs.hasUnsavedChanges()) return;
    std::string message;
    const std::string kept = docs.keepRecoveryCopy(message);
    if (kept.empty()) {
        s.fail("The unsaved changes could not be kept: " + message);
        return;
    }
    s.print("\nThe unsaved changes of " + docs.shownName() + " are kept in " + utf8ToGbk(kept) + ".");
}

void registerModuleCommands(Session& s) {
    mountBuiltin(s, "APPLOAD", [&s] { loadModule(s, askTypedName("\nModule to load: ")); });
    mountBuiltin(s, "ARX", [&s] {
        sds_initget(0, "? Load Unload");
        char option[512];
        int r = sds_getkword("\nEnter an option [?/Load/Unload]: ", option);
        if (r != RTNORM) return;
        std::string o = option;
        if (o == "?") listModules(s);
        else if (o == "Load") loadModule(s, askTypedName("\nModule to load: "));
        else if (o == "Unload") unloadModule(s, askTypedName("\nModule to unload: "));
    });
    mountBuiltin(s, "QUIT", [&s] { quitCommand(s); });
    mountBuiltin(s, "EXIT", [&s] { quitCommand(s); });
}

void registerBuiltinCommands(Session& s) {
    registerModuleCommands(s);
    registerViewCommands(s);
    registerDrawingCommands(s);
    registerHelpCommands(s);
    registerEditCommands(s);
}

void mountBuiltin(Session& s, const char* name, std::function<void()> f) {
    Command c;
    c.name = name;
    c.group = "CADHOST";
    c.function = std::move(f);
    s.commands.mount(std::move(c));
}

std::string askTypedName(const char* prompt) {
    char name[512];
    if (sds_getstring(1, prompt, name) != RTNORM) return {};
    std::string n = name;
    // A name may be typed in quotes, as a file name with blanks would be.
    if (n.size() >= 2 && n.front() == '"' && n.back() == '"') {
        n.pop_back();
        n.erase(0, 1);
    }
    return n;
}

}  // namespace vaelmor::host
