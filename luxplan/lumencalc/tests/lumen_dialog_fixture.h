// What the lumen dialog's tests share: the point-method tests' install
// tree with the lumen method's small database, a host session on a new
// drawing, the dialog opened by its command and worked through the UI
// driver as an engineer works it, and what it shows and says read back.
#pragma once

#include <string>
#include <vector>

#include "COrlumDlg.h"
#include "lux_fixture.h"

class LumenDialogTest : public LuxplanTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // KPOrlum_LYXS as the host runs it.
    void open();
    // The open dialog; null when there is none.
    COrlumDlg* dialog() const;
    // One driver action on the dialog ("set 287 12"); false with the
    // reason printed when a person could not do it.
    bool act(const std::string& line);
    // Several, one a line.
    void actAll(const std::vector<std::string>& lines);
    // What a control shows, its tooltip, whether it can be used, a list's entries.
    std::string text(int id) const;
    std::string tip(int id) const;
    bool enabled(int id) const;
    std::vector<std::string> entries(int id) const;
    // The entries of any combo box, a dialog's of the lumen dialog's own.
    static std::vector<std::string> entriesOf(HWND combo);
    std::string selected(int id) const;
    // What the host's command line and the message boxes printed (GBK).
    std::string said() const;
    bool said(const std::string& gbk) const { return said().find(gbk) != std::string::npos; }
    int timesSaid(const std::string& gbk) const;
    void forget();
    // The settings file and the scheme file of the tree's text folder.
    std::string settings() const { return txtLinux + "luxplan.ini"; }
    std::string schemes() const;
    // A key of the settings file as stored ("" when missing).
    static std::string setting(const char* section, const char* key);
    // Writes a text file of the text folder in GBK, as a user's would be.
    void writeText(const std::string& linuxPath, const std::string& gbk) const;
};
