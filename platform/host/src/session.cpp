// The host loop: commands are read from the typed queue first, then from the
// script or the terminal; each runs to its end before the next is read, so
// that text a command types with sds_sendmessage runs right after it.
#include "session.h"

#include <dlfcn.h>

#include <cstdlib>
#include <exception>

#include "OdError.h"
#include "answer_parse.h"
#include "terminal.h"
#include "vaelmor/codepage.h"
#include "vaelmor/format.h"

namespace vaelmor::host {

namespace {

// A command that keeps asking after the script has ended would otherwise
// spin for ever on cancelled requests.
constexpr int kDryCancelLimit = 1000;

using Handler = void (*)();

std::string stripCommandPrefixes(std::string name) {
    // "_" asks for the English name, "." for the built-in one, "'" for a
    // transparent run: all the same command here.
    while (!name.empty() && (name[0] == '_' || name[0] == '.' || name[0] == '\''))
        name.erase(0, 1);
    return name;
}

bool isEscapeWord(const std::string& text) { return upperAscii(text) == "ESC"; }

}  // namespace

Session& Session::instance() {
    static Session session;
    return session;
}

Session::Session() : mainWindow(defaultMainWindow()) {
    modules.onUnload = [this](void* handle) { commands.unmountModule(handle); };
}

void Session::pump() {
    auto hooks = pumpHooks;  // a hook may add or remove hooks
    for (auto& [id, hook] : hooks)
        if (hook) hook();
}

void Session::fail(const std::string& message) {
    failed = true;
    console.write("\n" + message);
}

bool Session::answerWaitsOnLine() const {
    if (!feeds.empty()) return !feeds.back()->answers.empty();
    if (typedAllowance > 0) {
        const char next = typed.bytes().empty() ? '\r' : typed.bytes()[0];
        return next != '\r' && next != '\n';
    }
    return input && !input->atLineStart();
}

void Session::runUiAction(const std::string& line) {
    size_t cut = line.find(' ');
    std::string verb = line.substr(0, cut);
    std::string rest = cut == std::string::npos ? std::string() : line.substr(cut + 1);
    if (!input || !input->interactive()) console.echo("\n@" + line);
    auto it = uiActions.find(upperAscii(verb));
    if (it == uiActions.end()) {
        fail("No UI driver answers \"@" + verb + "\".");
        return;
    }
    UiAction action = it->second;
    action(rest);
}

Answer Session::readAnswer(const std::string& prompt, bool withBlanks) {
    // A command that a module runs with answers of its own (sds_command)
    // keeps its prompts and those answers off the command line while
    // CMDECHO is 0, as a CAD host does: the module's work is not the
    // user's dialogue.
    VarValue echo;
    const bool quiet = !feeds.empty() && vars.get("CMDECHO", echo) && echo.integer == 0;
    if (!quiet) console.write(prompt);
    if (!prompt.empty()) lastPrompt = prompt;
    for (;;) {
        pump();
        // A signal asked the host to stop: whatever waits is cancelled, so
        // that the session ends at once with its work kept.
        if (stopSignal()) return {Answer::Cancel, {}};
        if (typed.takeEscape(typedAllowance) || takeInterrupt()) {
            console.writeEnded("\n*Cancel*");
            return {Answer::Cancel, {}};
        }
        if (!feeds.empty()) {
            ArgumentFeed* feed = feeds.back();
            if (!feed->answers.empty()) {
                Answer a = feed->answers.front();
                feed->answers.pop_front();
                if (a.kind == Answer::Text && !quiet) console.echo(a.text);
                return a;
            }
            // Ran out of answers: an Enter first, as a caller's list that
            // stops short usually means, then cancel for anything further.
            if (feed->askedPastEnd++ == 0) return {Answer::Text, {}};
            return {Answer::Cancel, {}};
        }
        if (typedAllowance > 0) {
            Answer a;
            size_t used = 0;
            if (typed.next(withBlanks, typedAllowance, a, used)) {
                typedAllowance -= used < typedAllowance ? used : typedAllowance;
                if (a.kind == Answer::Cancel) {
                    console.writeEnded("\n*Cancel*");
                    return a;
                }
                console.echo(a.text);
                return a;
            }
        }
        if (!input || scriptDry) {
            scriptDry = true;
            if (++dryCancels > kDryCancelLimit) {
                console.write("\nThe command keeps asking for input after the script ended; cadhost stops.\n");
                console.finishLine();
                std::exit(1);
            }
            return {Answer::Dry, {}};
        }
        // A person types a new line under readline's prompt; the rest of a
        // line already typed answers without one, and is echoed like a script.
        bool typedNow = input->interactive() && input->atLineStart();
        std::string shown = typedNow ? console.takeOpenLine() : std::string();
        Answer a = input->next(withBlanks, shown);
        if (a.kind == Answer::UiAction) {
            runUiAction(a.text);
            // The person types the answer under the request's prompt
            // again, not after what the action printed.
            if (typedNow) console.write(lastPrompt.empty() ? std::string("\n") : lastPrompt);
            continue;
        }
        if (a.kind == Answer::Cancel) {
            console.writeEnded("\n*Cancel*");
            return a;
        }
        if (a.kind == Answer::Dry) {
            if (stopSignal()) return {Answer::Cancel, {}};
            // A person's Ctrl-D cancels the request; the terminal goes on.
            if (input->atTerminal()) {
                terminalEnded = true;
                console.writeEnded("\n*Cancel*");
                return {Answer::Cancel, {}};
            }
            scriptDry = true;
            ++dryCancels;
            return a;
        }
        if (!typedNow) console.echo(a.text);
        if (isEscapeWord(a.text)) {
            console.writeEnded("\n*Cancel*");
            return {Answer::Cancel, {}};
        }
        return a;
    }
}

void Session::callHandler(const Command& command) {
    if (command.function) {
        command.function();
        return;
    }
    // The handler is looked up when the command runs, on the module's own
    // handle, as the module protocol says.
    void* symbol = command.module ? dlsym(command.module, command.handlerName.c_str()) : nullptr;
    if (!symbol) {
        fail("The handler " + command.handlerName + " of the command " + command.name +
             " is not exported by its module.");
        return;
    }
    reinterpret_cast<Handler>(symbol)();
}

bool Session::runCommand(const std::string& typedName) {
    std::string name = stripCommandPrefixes(typedName);
    if (name.empty()) return true;
    const Command* found = commands.find(name);
    if (!found && vars.exists(name)) return runVariable(upperAscii(name));
    if (!found) {
        fail("Unknown command \"" + upperAscii(name) + "\".  Type HELP for the list of commands.");
        return false;
    }
    Command command = *found;  // the handler may unmount its own group
    size_t savedAllowance = typedAllowance;
    // The command may read what was typed before it started (its own
    // answers, when it was typed too), not what it types itself.
    typedAllowance = feeds.empty() ? typed.size() : 0;
    if (depth == 0) {
        ++commandsStarted;
        lastPrompt.clear();
    }
    ++depth;
    running.push_back(upperAscii(name));
    initFlags = 0;
    initKeywords.clear();
    bool ok = true;
    bool wasFailed = failed;
    failed = false;
    try {
        callHandler(command);
    } catch (const OdError& e) {
        fail("The command " + command.name + " ended with an error of the drawing library: " +
             e.description().toNarrow());
    } catch (const std::exception& e) {
        fail("The command " + command.name + " ended with an error: " + e.what());
    } catch (...) {
        fail("The command " + command.name + " ended with an error of the drawing library.");
    }
    ok = !failed;
    failed = failed || wasFailed;
    running.pop_back();
    --depth;
    initFlags = 0;
    initKeywords.clear();
    typedAllowance = depth > 0 ? savedAllowance : 0;
    // A Ctrl-C that came while the command worked and that no request
    // took was meant for it: the next command does not get it.
    if (depth == 0) dropInterrupt();
    if (scriptDry && depth == 0 && dryCancels > 0) {
        fail("The script ended while " + upperAscii(name) + " waited for input; the command was cancelled.");
        ok = false;
        dryCancels = 0;
    }
    return ok;
}

namespace {

std::string shown(const VarValue& v) {
    switch (v.type) {
    case RTSHORT:
    case RTLONG: return std::to_string(v.integer);
    case RTREAL: return vaelmor::format("%.4f", v.real);
    case RTPOINT: return vaelmor::format("%.4f,%.4f", v.point[0], v.point[1]);
    case RT3DPOINT: return vaelmor::format("%.4f,%.4f,%.4f", v.point[0], v.point[1], v.point[2]);
    default: return "\"" + v.text + "\"";
    }
}

}  // namespace

// A variable's name typed as a command shows its value and, unless it is
// read-only, asks for a new one; an empty answer keeps it.
bool Session::runVariable(const std::string& name) {
    VarValue current;
    vars.get(name, current);
    if (vars.readOnly(name)) {
        print("\n" + name + " = " + shown(current) + " (read only)");
        return true;
    }
    std::string prompt = "\nEnter new value for " + name + " <" + shown(current) + ">: ";
    for (;;) {
        Answer a = readAnswer(prompt, current.type == RTSTR);
        if (a.kind != Answer::Text || a.text.empty()) return a.kind != Answer::Dry;
        VarValue typedValue;
        double p[3];
        long n;
        double r;
        if (current.type == RTSTR) typedValue = VarValue::ofText(a.text);
        else if ((current.type == RTSHORT || current.type == RTLONG) && parseInteger(a.text, n)) typedValue = VarValue::ofShort((int)n);
        else if (current.type == RTREAL && parseReal(a.text, r)) typedValue = VarValue::ofReal(r);
        else if ((current.type == RTPOINT || current.type == RT3DPOINT) && parsePoint(a.text, p)) typedValue = VarValue::ofPoint(p[0], p[1], p[2]);
        else {
            print("\nInvalid value for " + name + ".");
            continue;
        }
        if (vars.set(name, typedValue)) return true;
        print("\nThe value is refused.");
    }
}

int Session::runCommandWith(const std::string& name, std::deque<Answer> answers) {
    ArgumentFeed feed;
    feed.answers = std::move(answers);
    feeds.push_back(&feed);
    bool ok = runCommand(name);
    feeds.pop_back();
    // Answers left over are the next commands, as they would be if typed.
    while (ok && !feed.answers.empty()) {
        Answer next = feed.answers.front();
        feed.answers.pop_front();
        if (next.kind != Answer::Text || next.text.empty()) continue;
        ArgumentFeed rest;
        rest.answers = std::move(feed.answers);
        feed.answers.clear();
        feeds.push_back(&rest);
        ok = runCommand(next.text);
        feeds.pop_back();
        feed.answers = std::move(rest.answers);
    }
    return ok ? RTNORM : RTERROR;
}

void Session::runCommandLine() {
    bool interruptedAtPrompt = false;   // the last thing typed was a Ctrl-C at an empty prompt
    while (!quitRequested && !stopSignal()) {
        pump();
        if (!typed.empty()) {
            Answer a;
            size_t used = 0;
            // Escapes with no command pending (a palette button cancels
            // before it types its sub-command) cancel nothing.
            if (typed.dropLeadingEscapes() && typed.empty()) continue;
            console.write("\nCommand: ");
            if (!typed.next(false, typed.size(), a, used)) continue;
            if (a.kind == Answer::Cancel) continue;
            console.echo(a.text);
            if (!a.text.empty()) runCommand(a.text);
            continue;
        }
        if (!input || scriptDry) break;
        console.write("\nCommand: ");
        bool typedNow = input->interactive() && input->atLineStart();
        std::string shown = typedNow ? console.takeOpenLine() : std::string();
        Answer a = input->next(false, shown);
        const bool interrupt = a.kind == Answer::Cancel && a.text == kInterruptLine;
        const bool leave = interrupt && interruptedAtPrompt;
        interruptedAtPrompt = interrupt;
        if (stopSignal()) break;
        if (a.kind == Answer::Dry && !input->atTerminal()) {
            scriptDry = true;
            break;
        }
        // Ctrl-D at the prompt, or Ctrl-C twice, is QUIT, which asks about
        // unsaved work.
        if (a.kind == Answer::Dry || leave) {
            console.echo("QUIT");
            runCommand("QUIT");
            interruptedAtPrompt = false;
            continue;
        }
        if (a.kind == Answer::Cancel) {
            // Nothing is pending at the prompt: nothing to cancel.
            if (interrupt) console.write("\n(Ctrl-C again, or QUIT, leaves cadhost.)");
            continue;
        }
        if (a.kind == Answer::UiAction) {
            runUiAction(a.text);
            continue;
        }
        if (!typedNow) console.echo(a.text);
        // An Enter at the prompt repeats nothing here: a stray blank at the
        // end of a script line must not run the last command again.
        if (a.text.empty()) continue;
        if (isEscapeWord(a.text)) continue;
        runCommand(a.text);
    }
    console.finishLine();
}

}  // namespace vaelmor::host
