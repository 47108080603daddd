// The resource script of the frame tool module: the frame call dialog
// (204) with its hidden preview controls, their bitmaps and context menu
// (212), the frame tool window (200) with its definition (201) and
// replacement (202) pages, and the module's icon (211).
#include <afxcmn.h>
#include <afxwin.h>

#include <cstdint>

#include "frametool_resource.h"
#include "vaelmor/afx/resources.h"

namespace {

using namespace vaelmor::rc;
using vaelmor::afx::ImageResource;

// The preview takes the same rectangle as the frame list (5, 34, 92 by 132), and its four buttons
// lie over its lower part. These five start hidden and disabled, so the dialog opens with the
// list; a switch to the preview has to both show and enable them.
DialogResource frameCallDialog() {
    // WS_GROUP goes to the first of the four buttons alone, so they form one group in which
    // pressing one releases the others.
    const DWORD modeButton = BS_AUTORADIOBUTTON | BS_PUSHLIKE | BS_BITMAP;
    return DIALOG(IDD_FRAME_CALL, "图框调用—Vaelmor软件", 0, 0, 102, 193,
                  WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, "宋体", 9)
        .add(LTEXT("图框类别", IDC_STATIC, 5, 6, 40, 8))
        .add(COMBOBOX(IDC_CALL_CATEGORY, 5, 16, 92, 120, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP))
        .add(LISTBOX(IDC_CALL_FRAMES, 5, 34, 92, 132, LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP))
        .add(PUSHBUTTON("手动放置", IDC_CALL_MANUAL, 5, 172, 44, 15))
        .add(PUSHBUTTON("自动放置", IDC_CALL_AUTO, 53, 172, 44, 15))
        .add(LTEXT("Static", IDC_CALL_PREVIEW, 5, 34, 92, 132).hidden().disabled())
        .add(CONTROL("", IDC_CALL_PAN, "Button", modeButton | WS_GROUP, 5, 150, 14, 14).hidden().disabled())
        .add(CONTROL("", IDC_CALL_ZOOM, "Button", modeButton, 21, 150, 14, 14).hidden().disabled())
        .add(CONTROL("", IDC_CALL_WINDOW, "Button", modeButton, 37, 150, 14, 14).hidden().disabled())
        .add(CONTROL("", IDC_CALL_RESTORE, "Button", modeButton, 53, 150, 14, 14).hidden().disabled());
}

// The tab control covers the whole window. The pages are 223 by 194 units, which leaves 11 across
// and 23 down for the tab row and margins, so a larger page needs a larger window too.
DialogResource frameToolWindow() {
    return DIALOG(IDD_FRAME_TOOL, "定制用户图框工具—Vaelmor软件", 0, 0, 233, 215,
                  WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, "宋体", 9)
        .add(CONTROL("Tab1", IDC_TOOL_TABS, "SysTabControl32", WS_TABSTOP, 0, 0, 234, 217));
}

// A child page that lies inside the tab control. The step labels carry SS_NOTIFY because a static
// text reports no clicks without it, and the owner-drawn gallery button stays blank unless the
// page paints it.
DialogResource frameDefinePage() {
    // The list style allows no typing. Category and frame name use the other style, since a new
    // name must be typed before it can be listed; their text is therefore free and has to be
    // checked before it becomes part of a path.
    const DWORD dropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    const DWORD dropDown = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
    return DIALOG(IDD_FRAME_DEFINE, "", 0, 0, 223, 194, WS_CHILD, "宋体", 9)
        .add(GROUPBOX("", IDC_DEF_GROUP12, 2, 2, 219, 64))
        .add(LTEXT("步骤1.保存图戳/会签栏", IDC_DEF_STEP1, 8, 10, 100, 8).with(SS_NOTIFY))
        .add(LTEXT("步骤2.图戳/会签栏调用", IDC_DEF_STEP2, 8, 22, 100, 8).with(SS_NOTIFY))
        .add(LTEXT("类型", IDC_STATIC, 8, 36, 18, 8))
        .add(COMBOBOX(IDC_DEF_TYPE, 28, 34, 50, 60, dropList))
        .add(LTEXT("名称", IDC_STATIC, 8, 51, 18, 8))
        .add(COMBOBOX(IDC_DEF_BLOCK, 28, 50, 80, 100, dropList | CBS_SORT))
        .add(PUSHBUTTON("放置", IDC_DEF_PLACE_BLOCK, 112, 49, 32, 14))
        .add(PUSHBUTTON("", IDC_DEF_GALLERY, 150, 8, 66, 54).with(BS_OWNERDRAW))
        .add(GROUPBOX("", IDC_DEF_GROUP3, 2, 67, 219, 50))
        .add(LTEXT("步骤3.设置图框信息", IDC_DEF_STEP3, 8, 74, 100, 8).with(SS_NOTIFY))
        .add(LTEXT("标准图幅", IDC_STATIC, 8, 88, 32, 8))
        .add(COMBOBOX(IDC_DEF_SIZE, 42, 86, 38, 100, dropList))
        .add(LTEXT("加长系数", IDC_STATIC, 84, 88, 32, 8))
        .add(COMBOBOX(IDC_DEF_FACTOR, 118, 86, 38, 100, dropList))
        .add(LTEXT("折合A1", IDC_STATIC, 160, 88, 24, 8))
        .add(EDITTEXT(IDC_DEF_A1, 186, 86, 30, 12, ES_AUTOHSCROLL))
        .add(LTEXT("设置图幅分区标记(可选)", IDC_STATIC, 8, 103, 90, 8))
        .add(LTEXT("行", IDC_STATIC, 100, 103, 10, 8))
        .add(EDITTEXT(IDC_DEF_ROWS, 110, 101, 24, 12, ES_AUTOHSCROLL))
        .add(LTEXT("列", IDC_STATIC, 138, 103, 10, 8))
        .add(EDITTEXT(IDC_DEF_COLUMNS, 148, 101, 24, 12, ES_AUTOHSCROLL))
        .add(PUSHBUTTON("放置", IDC_DEF_PLACE_POINT, 180, 100, 36, 14))
        .add(GROUPBOX("", IDC_DEF_GROUP4, 2, 119, 219, 50))
        .add(LTEXT("步骤4.保存图框", IDC_DEF_STEP4, 8, 126, 80, 8).with(SS_NOTIFY))
        .add(LTEXT("图框类别", IDC_STATIC, 8, 140, 34, 8))
        .add(COMBOBOX(IDC_DEF_CATEGORY, 44, 138, 100, 100, dropDown))
        .add(PUSHBUTTON("+", IDC_DEF_ADD_CATEGORY, 148, 137, 16, 14))
        .add(PUSHBUTTON("-", IDC_DEF_DELETE_CATEGORY, 166, 137, 16, 14))
        .add(LTEXT("图框名称", IDC_STATIC, 8, 156, 34, 8))
        .add(COMBOBOX(IDC_DEF_NAME, 44, 154, 100, 100, dropDown))
        .add(PUSHBUTTON("保存", IDC_DEF_SAVE, 148, 153, 32, 14))
        .add(PUSHBUTTON("删除", IDC_DEF_DELETE_FRAME, 184, 153, 32, 14));
}

// As large as the definition page, so both fit the same place under the tabs. The folder field is
// read-only: the user fills it through the browse button.
DialogResource frameReplacePage() {
    return DIALOG(IDD_FRAME_REPLACE, "", 0, 0, 223, 194, WS_CHILD, "宋体", 9)
        .add(GROUPBOX("图戳批量替换", IDC_REP_GROUP, 2, 2, 219, 168))
        .add(LTEXT("替换路径", IDC_STATIC, 8, 18, 34, 8))
        .add(EDITTEXT(IDC_REP_FOLDER, 44, 16, 150, 12, ES_AUTOHSCROLL | ES_READONLY))
        .add(PUSHBUTTON("...", IDC_REP_BROWSE, 198, 15, 18, 14))
        .add(LTEXT("名称", IDC_STATIC, 8, 38, 34, 8))
        .add(COMBOBOX(IDC_REP_BLOCK, 44, 36, 128, 100, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP))
        .add(PUSHBUTTON("替换", IDC_REP_START, 176, 35, 40, 14))
        .add(PUSHBUTTON("", IDC_REP_GALLERY, 8, 56, 208, 108).with(BS_OWNERDRAW));
}

// The entries sit one level down because a context menu is shown from a popup, not from the menu
// that holds it.
vaelmor::afx::MenuResource previewMenu() {
    vaelmor::afx::MenuResource menu;
    menu.key = IDR_PREVIEW_MENU;
    vaelmor::afx::MenuItemResource popup;
    popup.text = "显示方式";
    const struct {
        const char* text;
        UINT id;
    } entries[] = {{"退出", ID_PREVIEW_EXIT}, {"", 0}, {"平移", ID_PREVIEW_PAN}, {"缩放", ID_PREVIEW_ZOOM},
                   {"窗口缩放", ID_PREVIEW_WINDOW}, {"缩放为原窗口", ID_PREVIEW_RESTORE}};
    for (const auto& e : entries) {
        vaelmor::afx::MenuItemResource item;
        item.text = e.text;
        item.id = e.id;
        // Id 0 marks a separator, so a real command needs another id.
        if (!e.id) item.flags = MF_SEPARATOR;
        popup.popup.push_back(item);
    }
    menu.items.push_back(popup);
    return menu;
}

// A small picture of plain strokes, drawn by a test per pixel.
template <class Inside>
ImageResource picture(UINT id, int size, uint32_t ground, uint32_t ink, Inside inside) {
    ImageResource image;
    image.key = id;
    image.width = image.height = size;
    // The ground colour fills everything first, so the test answers for the strokes alone. Pixels
    // lie row by row: at size 16, x 3 and y 2 give index 2 * 16 + 3 = 35.
    image.argb.assign((size_t)(size * size), ground);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (inside(x, y)) image.argb[(size_t)(y * size + x)] = ink;
    return image;
}

void fillFrameToolResources(vaelmor::afx::ResourceTable& rc) {
    rc.dialog(frameCallDialog());
    rc.dialog(frameToolWindow());
    rc.dialog(frameDefinePage());
    rc.dialog(frameReplacePage());
    rc.menu(previewMenu());
    const uint32_t face = 0xFFD4D0C8, ink = 0xFF000000;
    // Pan: a cross of arrows; zoom: a lens; window: a dashed box; restore: a full box.
    rc.bitmap(picture(IDB_PREVIEW_PAN, 16, face, ink, [](int x, int y) { return x == 8 || y == 8; }));
    rc.bitmap(picture(IDB_PREVIEW_ZOOM, 16, face, ink, [](int x, int y) {
        int dx = x - 6, dy = y - 6;
        // Squared distance from (6, 6), which spares the root: 12 to 22 is a ring about four
        // pixels in radius. The handle follows on without a gap: (9, 9) gives 18 and belongs to
        // the ring, (10, 10) is the first pixel of the diagonal.
        int r = dx * dx + dy * dy;
        return (r >= 12 && r <= 22) || (x == y && x > 9);
    }));
    rc.bitmap(picture(IDB_PREVIEW_WINDOW, 16, face, ink, [](int x, int y) {
        // These tests alone would draw lines across the whole picture; the range test below cuts
        // them to 2 to 13. Every third pixel is left out: on the row y = 2, x = 4 and x = 7 are
        // gaps, 5 and 6 are ink.
        bool edge = x == 2 || x == 13 || y == 2 || y == 13;
        return edge && ((x + y) % 3 != 0) && x >= 2 && x <= 13 && y >= 2 && y <= 13;
    }));
    rc.bitmap(picture(IDB_PREVIEW_RESTORE, 16, face, ink, [](int x, int y) {
        return (x == 2 || x == 13 || y == 2 || y == 13) && x >= 2 && x <= 13 && y >= 2 && y <= 13;
    }));
    // The module's icon: a sheet with its border and title block.
    rc.icon(picture(IDI_FRAMETOOL, 32, 0x00000000, 0xFF204080, [](int x, int y) {
        // The icon's ground has alpha 0, so what is not a stroke is transparent. The border keeps
        // 4 pixels from the sheet's left edge and 2 from the other edges.
        bool sheet = (x == 1 || x == 30 || y == 4 || y == 27) && x >= 1 && x <= 30 && y >= 4 && y <= 27;
        bool border = (x == 5 || x == 28 || y == 6 || y == 25) && x >= 5 && x <= 28 && y >= 6 && y <= 25;
        // Just the left and top sides of the title block; the border at x = 28 and y = 25 closes
        // the other two.
        bool title = (x == 18 || y == 20) && x >= 18 && y >= 20 && x <= 28 && y <= 25;
        return sheet || border || title;
    }));
}

}  // namespace

// The fill function is local to this file, so the registration has to stand here as well.
VAELMOR_RESOURCES(fillFrameToolResources)
