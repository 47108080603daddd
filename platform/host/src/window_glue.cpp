// The window layer plugged into the host's seams: its message queue pumped
// at every input request, the "@" lines of a script run as UI-driver
// actions (and taken by a modal dialog, message box, menu or file dialog
// that waits for a person), the driver's printing on the command line, and
// a main window whose WM_COPYDATA types on the command line, so that a
// palette's Esc Esc reaches the host.
#include <memory>

#include "afxwin.h"
#include "session.h"
#include "terminal.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/hostui.h"

namespace vaelmor::host {

namespace {

// A line read ahead that was not for the dialog, given back to the host
// before the rest of its input.
class PushedBack : public LineSource {
public:
    PushedBack(std::string line, std::unique_ptr<LineInput> rest) : line_(std::move(line)), rest_(std::move(rest)) {}
    bool nextLine(std::string& line, const std::string& prompt) override {
        if (pending_) {
            pending_ = false;
            line = line_;
            return true;
        }
        if (!rest_) return false;
        Answer a = rest_->next(true, prompt);
        if (a.kind == Answer::Dry) return false;
        line = a.kind == Answer::UiAction ? "@" + a.text : a.text;
        return true;
    }
    bool interactive() const override { return rest_ && rest_->interactive(); }
    bool atTerminal() const override { return rest_ && rest_->atTerminal(); }

private:
    std::string line_;
    bool pending_ = true;
    std::unique_ptr<LineInput> rest_;
};

// What a waiting dialog does next: the script's following line when it is
// an "@" line. Any other line is the host's (the next command, or an
// answer) and goes back; the dialog then has nothing left and ends as if
// cancelled. So does a request in the middle of a line.
class ScriptActions : public ui::ActionSource {
public:
    bool next(ui::Action& action, HWND waiting) override {
        Session& s = Session::instance();
        if (stopSignal()) return stopping(action, waiting);
        if (!s.input || s.scriptDry || !s.input->atLineStart()) return false;
        if (s.personAtTerminal()) {
            const std::string prompt = ui::answerPrompt(waiting);
            if (!prompt.empty()) return askPerson(action, waiting, prompt);
        }
        bool typedNow = s.input->interactive();
        std::string shown = typedNow ? s.console.takeOpenLine() : std::string();
        Answer a = s.input->next(true, shown);
        if (a.kind == Answer::Dry) return false;
        if (a.kind == Answer::UiAction) {
            std::string line = a.text;
            action = [line] { Session::instance().runUiAction(line); };
            return true;
        }
        s.input = std::make_unique<LineInput>(std::make_unique<PushedBack>(a.text, std::move(s.input)));
        return false;
    }

private:
    // A person at the terminal answers the window that waits: its prompt,
    // then lines until one is an answer. An action line is run; Escape or
    // Ctrl-C is the window's Escape key; the end of input (Ctrl-D) leaves
    // the window to end as it does with no one there, a message box with
    // its most cautious button.
    static bool askPerson(ui::Action& action, HWND waiting, const std::string& prompt) {
        Session& s = Session::instance();
        for (;;) {
            s.console.write(prompt);
            std::string shown = s.console.takeOpenLine();
            Answer a = s.input->next(true, shown);
            if (stopSignal()) return stopping(action, waiting);
            if (a.kind == Answer::UiAction) {
                std::string line = a.text;
                action = [line] { Session::instance().runUiAction(line); };
                return true;
            }
            if (a.kind == Answer::Cancel) {
                action = [waiting] { ui::pressKey(waiting, VK_ESCAPE); };
                return true;
            }
            if (a.kind == Answer::Dry) return stopping(action, waiting);
            std::string hint;
            if (ui::answerLine(waiting, a.text, action, hint)) return true;
            s.console.write("\n" + hint);
        }
    }

    // Nobody will answer (the host is asked to stop, the terminal ended):
    // a message box takes its most cautious button, anything else ends as
    // with no input left.
    static bool stopping(ui::Action& action, HWND waiting) {
        const int cautious = ui::cautiousAnswer(waiting);
        if (!cautious) return false;
        action = [waiting, cautious] {
            if (HWND button = GetDlgItem(waiting, cautious)) ui::click(button);
        };
        return true;
    }
};

LRESULT CALLBACK mainWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COPYDATA) {
        auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        return data ? deliverCopyData(data->dwData, data->lpData, data->cbData) : FALSE;
    }
    return ::DefWindowProcA(hwnd, msg, wParam, lParam);
}

void offerVerb(const std::string& verb) {
    registerUiAction(verb, [verb](const std::string& rest) { ui::run(rest.empty() ? verb : verb + " " + rest); });
}

struct WindowGlue {
    ScriptActions actions;
    CWnd mainWnd;
    int pumpHook = 0;

    WindowGlue() {
        // The session is made first, so that it outlives the glue at exit.
        Session::instance();
        ui::setConsole([](const std::string& gbk) { Session::instance().console.write(gbk); });
        // The driver has printed its reason already.
        ui::setFailureHandler([](const std::string&) { Session::instance().failed = true; });
        ui::setActionSource(&actions);
        ui::setVerbListener(offerVerb);
        ui::setAnnounceDialogs(true);

        WNDCLASSA wc{};
        wc.lpfnWndProc = mainWindowProc;
        wc.lpszClassName = "VaelmorHostMain";
        wc.hbrBackground = (HBRUSH)(COLOR_APPWORKSPACE + 1);
        ::RegisterClassA(&wc);
        HWND main = ::CreateWindowExA(0, "VaelmorHostMain", "cadhost", WS_OVERLAPPEDWINDOW, 0, 0, 1024, 768, nullptr,
                                      nullptr, nullptr, nullptr);
        if (main) {
            mainWnd.Attach(main);
            if (CWinApp* app = AfxGetApp()) app->m_pMainWnd = &mainWnd;
        }
        install();
    }
    ~WindowGlue() {
        ui::setActionSource(nullptr);
        ui::setVerbListener(nullptr);
        ui::setConsole(nullptr);
        ui::setFailureHandler(nullptr);
        ui::setAnnounceDialogs(false);
        if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == &mainWnd) app->m_pMainWnd = nullptr;
        mainWnd.Detach();
    }
    WindowGlue(const WindowGlue&) = delete;
    WindowGlue& operator=(const WindowGlue&) = delete;

    // What the end of a session takes away: the session's verbs, its pump
    // hooks and its main window handle.
    void install() {
        for (const std::string& verb : ui::verbs()) offerVerb(verb);
        removeMessagePumpHook(pumpHook);
        pumpHook = addMessagePumpHook([] { ui::pumpMessages(); });
        if (mainWnd.m_hWnd) setMainWindowHandle(mainWnd.m_hWnd);
    }
};

WindowGlue glue;

}  // namespace

// Puts the window layer back into a session after an earlier one ended in
// the same process; the first session has it from the start.
void installWindowLayer() { glue.install(); }

}  // namespace vaelmor::host
