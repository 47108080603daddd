// BreakLinePalette: the modeless window of COM_SYB (template 3211), whose
// eight buttons start the break-line command SYB_ONE with one of the four
// symbol shapes, with or without the automatic break at the line ends.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

class BreakLinePalette : public CDialog {
    DECLARE_DYNAMIC(BreakLinePalette)
public:
    enum { IDD = 3211 };

    BreakLinePalette();
    ~BreakLinePalette() override;

protected:
    void PostNcDestroy() override;
};
