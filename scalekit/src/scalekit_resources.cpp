// The resource script of the drawing-scale module: the scale dialog (1109)
// with its hidden explanation, the block-parameter tool window (1110), the
// module icon and the up and down pictures of the two picture buttons.
#include <afxcmn.h>
#include <afxwin.h>

#include <cmath>
#include <cstdint>

#include "scalekit_resource.h"
#include "vaelmor/afx/resources.h"

namespace {

using namespace vaelmor::rc;
using vaelmor::afx::ImageResource;

// The static text of the scale dialog's lower part; CDlgSysParam keeps it out of sight until the
// button caption has been switched from "说明 >>". The line breaks in it are part of the layout.
const char kExplanation[] =
    "建筑条件图比例: \n  指建筑、工艺等外专业提供的条件图的比例。 \n\n出图比例:\n  指蓝图比例,即在图戳上所标比例。\n\n"
    "例如:\n  蓝图比例为1:100,建筑开间为3000mm,在DWG中实际尺寸也为3000mm,即建筑条件图是按 1:1 提供的,"
    "则建筑条件图比例为 1:1;\n  上例中,若在DWG中为30mm,即建筑条件图已缩小100倍,则建筑条件图比例为1:100。";

// Both boxes get the same list because checkArchScale looks for the checked condition scale among
// the plot box's entries. It trims the text first, so a picked "1 " arrives in the plot box as
// "1".
std::vector<std::string> scaleEntries() {
    return {"1 ", "2", "5", "10", "20", "50", "100", "150", "200", "500", "1000"};
}

// The template has to keep its full height of 237: OnInitDialog measures the window as built, then
// shrinks it to just below the buttons, and the measured bottom is what OnExplain grows it back
// to. OnExplain also tells the two states apart by ">>" in the button's caption.
DialogResource sysParamDialog() {
    // CBS_DROPDOWN leaves the box editable, so scales outside the list can be typed; that is why
    // the dialog checks the text.
    const DWORD combo = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
    return DIALOG(IDD_SYSPARAM, "比例设定—Vaelmor软件", 0, 0, 143, 237,
                  WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "宋体", 9)
        .add(CONTROL("", IDC_STATIC, "Static", SS_ETCHEDFRAME, 2, 5, 138, 75))
        .add(RTEXT("建筑条件图比例 1:", IDC_STATIC, 3, 18, 73, 8))
        .add(COMBOBOX(IDC_ARCH_SCALE, 86, 16, 48, 115, combo).items(scaleEntries()))
        .add(RTEXT("出图比例 1:", IDC_STATIC, 11, 38, 65, 8))
        .add(COMBOBOX(IDC_DRAW_SCALE, 86, 37, 48, 121, combo).items(scaleEntries()))
        .add(AUTOCHECKBOX("打开新图不提示", IDC_NO_PROMPT, 8, 59, 73, 10))
        .add(DEFPUSHBUTTON("确定", IDOK, 25, 86, 40, 14))
        .add(PUSHBUTTON("说明 >>", IDC_EXPLAIN, 76, 86, 40, 14))
        .add(PUSHBUTTON("取消", IDCANCEL, 2, 94, 6, 6).hidden())
        .add(LTEXT(kExplanation, IDC_STATIC, 2, 111, 138, 124).with(SS_SUNKEN));
}

DialogResource blockParamDialog() {
    // UDS_AUTOBUDDY ties a spin control to the control added just before it, so each edit box must
    // stay directly ahead of its spin. UDS_SETBUDDYINT is not set: the spin writes no number into
    // the box by itself, and the dialog class handles the steps.
    const DWORD spin = UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS;
    return DIALOG(IDD_BLOCKPARAM, "图块插入参数—Vaelmor软件", 0, 0, 103, 24,
                  WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, "宋体", 9, WS_EX_TOOLWINDOW)
        .add(LTEXT("图块插入系数", IDC_STATIC, 1, 0, 48, 8))
        .add(LTEXT("角度", IDC_STATIC, 56, 0, 16, 8))
        .add(EDITTEXT(IDC_BLOCK_SCALE, 1, 9, 33, 14, ES_AUTOHSCROLL))
        .add(CONTROL("", IDC_BLOCK_SCALE_SPIN, UPDOWN_CLASS, spin, 22, 9, 12, 14))
        .add(PUSHBUTTON("Blksc", IDC_BLOCK_SCALE_APPLY, 36, 9, 14, 14).with(BS_OWNERDRAW))
        .add(EDITTEXT(IDC_BLOCK_ANGLE, 54, 9, 33, 14, ES_AUTOHSCROLL))
        .add(CONTROL("", IDC_BLOCK_ANGLE_SPIN, UPDOWN_CLASS, spin, 75, 9, 12, 14))
        .add(PUSHBUTTON("Blkrc", IDC_BLOCK_ANGLE_APPLY, 88, 9, 14, 14).with(BS_OWNERDRAW));
}

// A square picture of the given size, drawn by a test per pixel.
template <class Inside>
ImageResource picture(const char* name, int size, uint32_t ground, uint32_t ink, Inside inside) {
    ImageResource image;
    image.key = vaelmor::afx::ResourceKey(name);
    image.width = image.height = size;
    // The ground goes everywhere first, then the test inks single pixels. Pixels lie row by row:
    // in a picture of size 21, x = 3, y = 1 is element 24.
    image.argb.assign((size_t)(size * size), ground);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (inside(x, y)) image.argb[(size_t)(y * size + x)] = ink;
    return image;
}

// The scale button shows a small square inside a large one, the turn
// button a square with a quarter-circle arrow; pressed, the ground darkens.
bool scalePicture(int x, int y) {
    bool outer = (x == 3 || x == 17) && y >= 3 && y <= 17;
    outer = outer || ((y == 3 || y == 17) && x >= 3 && x <= 17);
    bool inner = x >= 3 && x <= 10 && y >= 10 && y <= 17;
    // The line x + y = 20 runs from the small square's corner (10, 10) through the frame's corner
    // (17, 3) and on to the picture's corner (20, 0).
    bool diagonal = x - 3 == 17 - y && x >= 10;
    return outer || inner || diagonal;
}

bool turnPicture(int x, int y) {
    bool square = x >= 6 && x <= 13 && y >= 6 && y <= 13 && (x == 6 || x == 13 || y == 6 || y == 13);
    double r = std::hypot(x - 10.0, y - 10.0);
    // A ring of radius 8 around (10, 10), cut to one quarter: from (10, 2) round to (18, 10),
    // where the arrow head sits.
    bool arc = std::fabs(r - 8.0) < 0.7 && x >= 10 && y <= 10;
    // The head widens by row: 2 pixels at y = 9, 3 at y = 10, then 4 at y = 11 and 12.
    bool head = x >= 16 && x <= 19 && y >= 9 && y <= 12 && (x - 16) <= (y - 9) + 1;
    return square || arc || head;
}

void fillScaleKitResources(vaelmor::afx::ResourceTable& rc) {
    rc.dialog(sysParamDialog());
    rc.dialog(blockParamDialog());
    const uint32_t face = 0xFFD4D0C8, pressed = 0xFFA0A0A0, ink = 0xFF000080;
    // The names are the button captions "Blksc" and "Blkrc" plus U for up and D for down, the
    // pattern CBitmapButton goes by; renaming one side alone parts button and picture.
    rc.bitmap(picture("BLKSCU", 21, face, ink, scalePicture));
    rc.bitmap(picture("BLKSCD", 21, pressed, ink, scalePicture));
    rc.bitmap(picture("BLKRCU", 21, face, ink, turnPicture));
    rc.bitmap(picture("BLKRCD", 21, pressed, ink, turnPicture));
    // The icon's ground has alpha 0, so only the frame and the diagonal show.
    rc.icon(picture(IDI_KP_ICON, 16, 0x00000000, 0xFF1060C0,
                    [](int x, int y) { return (x >= 2 && x <= 13 && (y == 2 || y == 13)) || ((x == 2 || x == 13) && y >= 2 && y <= 13) || (x == y); }));
}

}  // namespace

VAELMOR_RESOURCES(fillScaleKitResources)
