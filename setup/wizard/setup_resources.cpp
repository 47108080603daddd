// The resource script of the installer: the page picture (129) and the
// banner icon (135), drawn here pixel by pixel; the agreement (31104, rich
// text); the five pages of the wizard (131, 132, 133, 135, 136) and the
// progress window (134) as their control tables give them.
#include <afxcmn.h>
#include <afxwin.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "setup_resource.h"
#include "vaelmor/afx/resources.h"

namespace {

using vaelmor::afx::ImageResource;

uint32_t mix(uint32_t a, uint32_t b, double t) {
    auto channel = [&](int shift) {
        const double x = ((a >> shift) & 0xFF) * (1 - t) + ((b >> shift) & 0xFF) * t;
        return (uint32_t)std::lround(x) << shift;
    };
    return 0xFF000000 | channel(16) | channel(8) | channel(0);
}

// Down the left of the first two pages: a night-blue sky lightening
// towards the foot, a pendant lamp with its cone of light, and the lit
// floor of a room, the suite's subject.
ImageResource pagePicture() {
    const int w = 163, h = 280;     // 109 x 187 dialog units of 宋体 9
    ImageResource picture;
    picture.key = IDB_PAGE_PICTURE;
    picture.width = w;
    picture.height = h;
    picture.argb.resize((size_t)(w * h));
    const double lampX = w / 2.0, lampY = 92;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t c = mix(0xFF0B2350, 0xFF2F6DB5, (double)y / h);
            // The cone of light below the lamp, brightest at its axis.
            const double dy = y - lampY;
            if (dy > 0) {
                const double spread = std::fabs(x - lampX) / (dy * 0.55 + 1);
                if (spread < 1) c = mix(c, 0xFFFFF1B8, (1 - spread) * std::max(0.0, 1 - dy / 210) * 0.8);
            }
            if (y > 236) c = mix(c, 0xFFE9D9A6, 0.35 + 0.3 * std::exp(-std::fabs(x - lampX) / 40));   // the floor
            if (x == (int)lampX && y < 70) c = 0xFF9AA7B8;                                               // the cord
            const double sx = (x - lampX) / 26.0, sy = (y - 80) / 12.0;                                  // the shade
            if (y >= 68 && y <= 92 && std::fabs(sx) <= 0.35 + (y - 68) / 24.0 * 0.65) c = 0xFFDDE3EA;
            if (sx * sx + sy * sy < 0.05 && y > 90) c = 0xFFFFFBE0;                                     // the bulb
            picture.argb[(size_t)(y * w + x)] = c;
        }
    return picture;
}

// The banner's icon: a light bulb on the window colour.
ImageResource bannerIcon() {
    const int n = 49;
    ImageResource icon;
    icon.key = IDB_BANNER;
    icon.width = icon.height = n;
    icon.argb.assign((size_t)(n * n), 0xFFFFFFFF);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const double dx = x - 24.0, dy = y - 19.0, r = std::sqrt(dx * dx + dy * dy);
            uint32_t c = 0xFFFFFFFF;
            if (r < 22 && r > 15) c = mix(0xFFFFFFFF, 0xFFFFE27A, (22 - r) / 7 * 0.6);            // the glow
            if (r <= 15) c = mix(0xFFFFD23A, 0xFFFFF6C8, std::max(0.0, 1 - r / 15));               // the glass
            if (std::fabs(dx) <= 7 && y >= 34 && y <= 43) c = (y % 3 == 0) ? 0xFF6B7480 : 0xFFAEB6C0;   // the base
            if (std::fabs(dx) <= 3 && y >= 44 && y <= 46) c = 0xFF4A5260;
            icon.argb[(size_t)(y * n + x)] = c;
        }
    return icon;
}

// The agreement as rich text: every byte of the GBK text that is not
// ASCII written as \'hh, so that no trail byte ("\", "{", "}") is read as
// rich-text syntax.
std::string richText(const char* const* paragraphs, size_t count) {
    std::string rtf = "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"
                      "\\pard\\f0\\fs18 ";
    for (size_t i = 0; i < count; ++i) {
        for (const char* p = paragraphs[i]; *p; ++p) {
            const unsigned char c = (unsigned char)*p;
            if (c >= 0x80) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\'%02x", c);
                rtf += hex;
            } else if (c == '\\' || c == '{' || c == '}') {
                rtf += '\\';
                rtf += (char)c;
            } else {
                rtf += (char)c;
            }
        }
        rtf += "\\par\n";
    }
    return rtf + "}";
}

std::string agreement() {
    static const char* const paragraphs[] = {
        "软件许可协议",
        "",
        "请仔细阅读本协议。安装、复制或使用本软件，即表示您同意本协议的各项条款；如果不同意，请不要安装本软件。",
        "",
        "一、许可：Vaelmor软件授予您在一台计算机上安装和使用本软件的非独占许可。",
        "二、限制：不得对本软件进行反向工程、反编译或反汇编，不得出租、出借或转让本软件。",
        "三、版权：本软件及其附带的图库、数据库和文档的版权归Vaelmor软件所有。",
        "四、设计成果：用本软件完成的图纸和计算书由使用者负责审核，照度、负荷等计算结果须符合现行设计规范。",
        "五、免责：在法律允许的范围内，Vaelmor软件不对因使用本软件造成的任何间接损失承担责任。",
        "六、终止：如果您违反本协议的条款，本许可自动终止，您须销毁本软件的全部副本。",
    };
    return richText(paragraphs, sizeof paragraphs / sizeof paragraphs[0]);
}

void fillResources(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    const DWORD page = WS_CHILD | WS_DISABLED | WS_CAPTION | DS_MODALFRAME;
    rc.bitmap(pagePicture());
    rc.bitmap(bannerIcon());
    rc.data({"RTF", IDR_AGREEMENT, agreement()});

    rc.dialog(DIALOG(IDD_SEL, "安装向导", 0, 0, 300, 187, page)
                  .add(CONTROL("#129", -1, "Static", SS_BITMAP, 0, 0, 109, 187))
                  .add(CTEXT("欢迎使用Vaelmor大型工程设计软件", IDC_WELCOME, 115, 24, 164, 20))
                  .add(LTEXT("", IDC_WELCOME_TEXT, 130, 68, 169, 29)));
    rc.dialog(DIALOG(IDD_COPYRIGHT, "安装向导", 0, 0, 316, 187, page)
                  .add(CONTROL("#129", -1, "Static", SS_BITMAP, 0, 0, 109, 187))
                  .add(CONTROL("", IDC_AGREEMENT, "RichEdit20A",
                               ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 127, 2, 189, 163))
                  .add(AUTOCHECKBOX("我同意", IDC_AGREE, 127, 173, 40, 10)));
    rc.dialog(DIALOG(IDD_USERINFO, "安装向导", 0, 0, 300, 132, page)
                  .add(LTEXT("单位名称", -1, 51, 46, 34, 8))
                  .add(EDITTEXT(IDC_COMPANY_NAME, 88, 45, 160, 12, ES_AUTOHSCROLL))
                  .add(LTEXT("用户姓名", -1, 51, 62, 34, 8))
                  .add(EDITTEXT(IDC_USER_NAME, 88, 60, 160, 12, ES_AUTOHSCROLL))
                  .add(LTEXT("", IDC_USER_PROMPT, 39, 15, 221, 10)));
    rc.dialog(DIALOG(IDD_STAT, "", 0, 0, 326, 152, WS_CHILD | WS_DISABLED)
                  .add(LTEXT("单击“下一步”将把软件安装到下面的文件夹中。要安装到其他文件夹，请单击“浏览”，"
                             "选择其他文件夹。",
                             -1, 21, 32, 291, 29))
                  .add(GROUPBOX("目的地文件夹", -1, 7, 117, 312, 26))
                  .add(EDITTEXT(IDC_FOLDER, 15, 126, 251, 14, ES_AUTOHSCROLL))
                  .add(PUSHBUTTON("浏览", IDC_BROWSE, 269, 125, 48, 14)));
    rc.dialog(DIALOG(IDD_USRMNG, "安装向导", 0, 0, 300, 125, page).add(LTEXT("", IDC_STATUS, 7, 23, 257, 16)));
    rc.dialog(DIALOG(IDD_PROGRESS, "", 0, 0, 251, 43, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU)
                  .add(LTEXT("", IDC_STATUS, 7, 7, 233, 8, SS_NOPREFIX))
                  .add(CONTROL("", IDC_PROGRESS_BAR, PROGRESS_CLASSA, WS_BORDER, 7, 23, 190, 9))
                  .add(PUSHBUTTON("取消", IDCANCEL, 201, 22, 43, 14)));
}

}  // namespace

VAELMOR_RESOURCES(fillResources)
