// The driver's actions as a stream: the queue a test fills, the source
// behind it (a cadhost script), the verbs that action lines are read with,
// and the console the driver and the message boxes print on.
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <utility>

#include "../user/user_internal.h"
#include "driver_internal.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/shellexec.h"

namespace vaelmor::ui {

namespace {

// One action line waiting for its window. fireDueTriggers() removes the entry before it runs the
// line, so each entry runs at most once.
struct Trigger {
    std::string window;     // a title (or its start) or a template id
    std::string action;     // the action line
};

struct ActionState {
    std::deque<Action> queued;
    ActionSource* source = nullptr;
    std::map<std::string, VerbHandler> verbs;       // keyed lower-case
    std::vector<std::string> order;                 // as registered
    std::function<void(const std::string&)> verbListener;
    std::function<void(const std::string&)> console;
    std::function<void(const std::string&)> onFailure;
    std::string lastError;
    std::vector<Trigger> triggers;                  // "when" actions not yet due
    bool firing = false;                            // a trigger's action is running
};

// Built on the first call, so a registration made while static objects are still being set up
// finds it ready.
ActionState& state() {
    static ActionState s;
    return s;
}

// Folds A to Z only, whatever the locale. registerVerb() and run() both use it, so "Click" and
// "CLICK" find the same handler.
std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
    return s;
}

void registerBuiltinVerbs();

}  // namespace

// Only the pointer is kept and nothing here deletes it: the source must outlive its use, and null
// detaches it.
void setActionSource(ActionSource* source) { state().source = source; }

// The line is read when its turn comes, not when it is queued, so an unknown verb is reported only
// then.
void queueAction(const std::string& line) {
    queueAction([line] { run(line); });
}

void queueAction(Action action) { state().queued.push_back(std::move(action)); }

void clearQueuedActions() { state().queued.clear(); }

size_t queuedActions() { return state().queued.size(); }

// The queue goes first; the source is asked only when the queue is empty. False means that neither
// had an action.
bool runNextAction(HWND waiting) {
    ActionState& s = state();
    Action action;
    if (!s.queued.empty()) {
        // Taken off the queue before it runs, so that an action which waits in a modal loop and
        // comes back here gets the next one, not itself.
        action = std::move(s.queued.front());
        s.queued.pop_front();
    } else if (!s.source || !s.source->next(action, waiting)) {
        return false;
    }
    if (action) action();
    return true;
}

void addTrigger(const std::string& window, const std::string& action) {
    state().triggers.push_back(Trigger{window, action});
}

size_t pendingTriggers() { return state().triggers.size(); }

void clearTriggers() { state().triggers.clear(); }

// Fires at most one trigger a call: the earliest added whose window is found. While its action
// runs, nested calls return at once.
void fireDueTriggers() {
    ActionState& s = state();
    if (s.firing || s.triggers.empty()) return;
    for (size_t i = 0; i < s.triggers.size(); ++i) {
        HWND window = findWindow(s.triggers[i].window);
        if (!window) continue;
        // Copied because the erase destroys the entry. Erasing before the run also lets the action
        // add or clear triggers freely.
        const std::string action = s.triggers[i].action;
        s.triggers.erase(s.triggers.begin() + (long)i);
        // The action goes to the window it waited for.
        s.firing = true;
        setTargetWindow(window);
        run(action);
        setTargetWindow(nullptr);
        s.firing = false;
        return;
    }
}

// A verb registered again gets the new handler but keeps its first place in the order; the
// listener hears of it both times.
void registerVerb(const std::string& verb, VerbHandler handler) {
    ActionState& s = state();
    std::string key = lower(verb);
    if (!s.verbs.count(key)) s.order.push_back(key);
    s.verbs[key] = std::move(handler);
    if (s.verbListener) s.verbListener(key);
}

std::vector<std::string> verbs() {
    registerBuiltinVerbs();
    return state().order;
}

void setVerbListener(std::function<void(const std::string&)> listener) {
    // Done before the listener is stored, so it hears only of later registrations; verbs() lists
    // the earlier ones.
    registerBuiltinVerbs();
    state().verbListener = std::move(listener);
}

// "  Click 5 x" gives the verb "click" and the rest "5 x": leading spaces go, and the first space
// after the verb is the cut.
bool run(const std::string& line) {
    registerBuiltinVerbs();
    ActionState& s = state();
    size_t start = line.find_first_not_of(' ');
    std::string text = start == std::string::npos ? std::string() : line.substr(start);
    size_t cut = text.find(' ');
    std::string verb = lower(text.substr(0, cut));
    std::string rest = cut == std::string::npos ? std::string() : text.substr(cut + 1);
    auto it = s.verbs.find(verb);
    std::string error;
    bool ok;
    if (it == s.verbs.end()) {
        error = "界面操作 “" + verb + "” 不存在。";
        ok = false;
    } else {
        // A copy, so that a handler which registers its own verb anew does not destroy itself
        // while it runs.
        VerbHandler handler = it->second;
        ok = handler(rest, error);
    }
    if (ok) {
        s.lastError.clear();
        return true;
    }
    // Stored before the failure handler is called, so that the handler can already read
    // lastError().
    s.lastError = error;
    print("\n" + error);
    if (s.onFailure) s.onFailure(error);
    return false;
}

const std::string& lastError() { return state().lastError; }

// Returns the writer it replaces, so that a caller can put it back with a second call.
std::function<void(const std::string&)> setConsole(std::function<void(const std::string&)> write) {
    // What the shell would open is shown where the message boxes are.
    vaelmor::setShellConsole(write);
    return std::exchange(state().console, std::move(write));
}

// A console set by the caller gets the GBK text as it is; only standard output gets UTF-8.
void print(const std::string& gbk) {
    ActionState& s = state();
    if (s.console) {
        s.console(gbk);
        return;
    }
    std::string utf8 = vaelmor::gbkToUtf8(gbk);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
}

void setFailureHandler(std::function<void(const std::string&)> onFailure) { state().onFailure = std::move(onFailure); }

// Unlike run(), this leaves lastError() as it was.
void reportFailure(const std::string& gbk) {
    print("\n" + gbk);
    if (state().onFailure) state().onFailure(gbk);
}

namespace {
// -1: as the environment says; 0 and 1: as a test set it.
int strictSetting = -1;
}  // namespace

void setStrictMessageBoxes(bool strict) { strictSetting = strict ? 1 : 0; }

bool strictMessageBoxes() {
    if (strictSetting >= 0) return strictSetting == 1;
    const char* env = std::getenv("VAELMOR_STRICT_MSGBOX");
    // Unset, empty and "0" mean off; any other value means on.
    return env && *env && std::string(env) != "0";
}

void pumpMessages() { vaelmor::user::pumpOnce(); }

namespace detail {
void setLastError(const std::string& error) { state().lastError = error; }
}  // namespace detail

namespace {
void registerBuiltinVerbs() {
    static bool done = false;
    if (done) return;
    // Set before the registration, so that a call coming back through run() or verbs() returns at
    // once instead of recursing.
    done = true;
    detail::registerDriverVerbs();
}
}  // namespace

}  // namespace vaelmor::ui
