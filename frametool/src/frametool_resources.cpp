// The resource script of the frame tool module: the frame call dialog
// (204) with its hidden preview controls, their bitmaps and context menu
// (212), and the module's icon (211).
#include <afxcmn.h>
#include <afxwin.h>

#include <cstdint>

#include "frametool_resource.h"
#include "vaelmor/afx/resources.h"

namespace {

using namespace vaelmor::rc;
using vaelmor::afx::ImageResource;

DialogResource frameCallDialog() {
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
    image.argb.assign((size_t)(size * size), ground);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (inside(x, y)) image.argb[(size_t)(y * size + x)] = ink;
    return image;
}

void fillFrameToolResources(vaelmor::afx::ResourceTable& rc) {
    rc.dialog(frameCallDialog());
    rc.menu(previewMenu());
    const uint32_t face = 0xFFD4D0C8, ink = 0xFF000000;
    // Pan: a cross of arrows; zoom: a lens; window: a dashed box; restore: a full box.
    rc.bitmap(picture(IDB_PREVIEW_PAN, 16, face, ink, [](int x, int y) { return x == 8 || y == 8; }));
    rc.bitmap(picture(IDB_PREVIEW_ZOOM, 16, face, ink, [](int x, int y) {
        int dx = x - 6, dy = y - 6;
        int r = dx * dx + dy * dy;
        return (r >= 12 && r <= 22) || (x == y && x > 9);
    }));
    rc.bitmap(picture(IDB_PREVIEW_WINDOW, 16, face, ink, [](int x, int y) {
        bool edge = x == 2 || x == 13 || y == 2 || y == 13;
        return edge && ((x + y) % 3 != 0) && x >= 2 && x <= 13 && y >= 2 && y <= 13;
    }));
    rc.bitmap(picture(IDB_PREVIEW_RESTORE, 16, face, ink, [](int x, int y) {
        return (x == 2 || x == 13 || y == 2 || y == 13) && x >= 2 && x <= 13 && y >= 2 && y <= 13;
    }));
    // The module's icon: a sheet with its border and title block.
    rc.icon(picture(IDI_FRAMETOOL, 32, 0x00000000, 0xFF204080, [](int x, int y) {
        bool sheet = (x == 1 || x == 30 || y == 4 || y == 27) && x >= 1 && x <= 30 && y >= 4 && y <= 27;
        bool border = (x == 5 || x == 28 || y == 6 || y == 25) && x >= 5 && x <= 28 && y >= 6 && y <= 25;
        bool title = (x == 18 || y == 20) && x >= 18 && y >= 20 && x <= 28 && y <= 25;
        return sheet || border || title;
    }));
}

}  // namespace

VAELMOR_RESOURCES(fillFrameToolResources)
