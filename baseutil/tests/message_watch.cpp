// The message-box watch of the baseutil tests; see message_watch.h. It
// stands behind the UI driver's queue where a script would stand, so that
// a box waiting for an answer is read, then left to its default button.
#include "message_watch.h"

#include <afxwin.h>

#include "vaelmor/afx/uidriver.h"

namespace baseutiltest {

namespace {

// The static that holds a message box's text, as Windows' boxes number it.
const int kMessageTextId = 0xFFFF;

}  // namespace

class MessageBoxSource : public vaelmor::ui::ActionSource {
public:
    explicit MessageBoxSource(MessageBoxWatch& watch) : watch_(watch) {}

    bool next(vaelmor::ui::Action&, HWND waiting) override {
        HWND text = waiting ? ::GetDlgItem(waiting, kMessageTextId) : nullptr;
        // Nobody answers, so the box ends at once: each is asked once.
        if (text) {
            char buffer[4096] = "";
            ::GetWindowTextA(waiting, buffer, sizeof buffer);
            watch_.captions_.emplace_back(buffer);
            ::GetWindowTextA(text, buffer, sizeof buffer);
            watch_.texts_.emplace_back(buffer);
        }
        return false;
    }

private:
    MessageBoxWatch& watch_;
};

namespace {
MessageBoxSource* installed = nullptr;
}

MessageBoxWatch::MessageBoxWatch() {
    installed = new MessageBoxSource(*this);
    vaelmor::ui::setActionSource(installed);
}

MessageBoxWatch::~MessageBoxWatch() {
    vaelmor::ui::setActionSource(nullptr);
    delete installed;
    installed = nullptr;
}

}  // namespace baseutiltest
