// What the tests of the lumen method's database dialogs share: the lumen
// tests' tree and host session, the tree's KpData read and changed behind
// the dialogs' backs as another program would, and the actions a person
// takes queued for the modal dialog that is about to run.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "lumen_dialog_fixture.h"

class LumenDbTest : public LumenDialogTest {
protected:
    void SetUp() override;

    using Rows = std::vector<std::vector<std::string>>;
    // The rows of a query on the tree's KpData, each value as text (GBK).
    Rows rows(const CString& sql) const;
    // Runs a statement on it; false when it failed.
    bool exec(const CString& sql) const;
    bool hasTable(const CString& name) const;

    // The person's next actions, one a line, and a look at the dialog in
    // between (run when the driver reaches it).
    static void queue(const std::vector<std::string>& lines);
    static void look(std::function<void()> what);
    // A picture of the window the driver works on, in the tests' picture
    // folder ($VAELMOR_PNG_DIR, else the test's tree); its path.
    std::string png(const std::string& name);
    // What a control of a window shows.
    static std::string textOf(HWND window, int id);
};
