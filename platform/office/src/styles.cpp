// Cell styles: the shared style table, and colours as files give them
// (RGB, the 56-colour palette, theme colours with tints).
#include <cmath>
#include <cstdio>

#include "vaelmor/office/spreadsheet.h"

namespace vaelmor::office {

namespace {

// The spreadsheet's standard palette, ColorIndex 1 to 56.
const uint32_t kPalette[56] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
    0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
    0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
    0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
    0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};

// The default office theme's colours, in the order files number them.
const uint32_t kThemeColors[12] = {0xFFFFFF, 0x000000, 0xEEECE1, 0x1F497D, 0x4F81BD, 0xC0504D,
                                   0x9BBB59, 0x8064A2, 0x4BACC6, 0xF79646, 0x0000FF, 0x800080};

uint32_t applyTint(uint32_t rgb, double tint) {
    if (tint == 0) return rgb;
    auto channel = [&](int shift) {
        double c = (rgb >> shift) & 0xFF;
        c = tint < 0 ? c * (1 + tint) : c + (255 - c) * tint;
        return (uint32_t)std::lround(std::fmin(255, std::fmax(0, c))) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

void appendColor(std::string& key, const ColorSpec& c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d:%06X:%d:%.6g|", (int)c.kind, c.rgb, c.index, c.tint);
    key += buf;
}

std::string keyOf(const CellStyle& s) {
    std::string key;
    char buf[128];
    for (wchar_t c : s.numberFormat) key += std::to_string((unsigned)c) + ",";
    key += "|";
    for (wchar_t c : s.font.name) key += std::to_string((unsigned)c) + ",";
    std::snprintf(buf, sizeof buf, "|%.6g|%d%d%d|%s|%s|%d|%d|%s|", s.font.size, s.font.bold, s.font.italic,
                  s.font.strike, s.font.underline.c_str(), s.font.vertAlign.c_str(), s.font.family, s.font.charset,
                  s.font.scheme.c_str());
    key += buf;
    appendColor(key, s.font.color);
    key += s.fill.pattern + "|";
    appendColor(key, s.fill.foreground);
    appendColor(key, s.fill.background);
    for (const BorderLine* b : {&s.border.left, &s.border.right, &s.border.top, &s.border.bottom, &s.border.diagonal}) {
        key += b->style + "|";
        appendColor(key, b->color);
    }
    std::snprintf(buf, sizeof buf, "%d%d|%s|%s|%d%d|%d|%d|%d%d", s.border.diagonalUp, s.border.diagonalDown,
                  s.horizontal.c_str(), s.vertical.c_str(), s.wrapText, s.shrinkToFit, s.indent, s.rotation, s.locked,
                  s.hidden);
    key += buf;
    return key;
}

}  // namespace

uint32_t paletteColor(int colorIndex) {
    return colorIndex >= 1 && colorIndex <= 56 ? kPalette[colorIndex - 1] : 0;
}

int nearestPaletteIndex(uint32_t rgb) {
    int best = 1;
    long bestDistance = -1;
    for (int i = 0; i < 56; ++i) {
        long d = 0;
        for (int shift : {16, 8, 0}) {
            long a = (rgb >> shift) & 0xFF, b = (kPalette[i] >> shift) & 0xFF;
            d += (a - b) * (a - b);
        }
        if (bestDistance < 0 || d < bestDistance) bestDistance = d, best = i + 1;
    }
    return best;
}

uint32_t ColorSpec::resolved(uint32_t fallback) const {
    switch (kind) {
    case Rgb: return rgb;
    // Indexes 0-7 repeat the first eight palette entries; 64 is the system
    // foreground, 65 the background.
    case Indexed:
        if (index >= 0 && index < 8) return kPalette[index];
        if (index >= 8 && index < 64) return kPalette[index - 8];
        return index == 65 ? 0xFFFFFF : 0x000000;
    case Theme: return index >= 0 && index < 12 ? applyTint(kThemeColors[index], tint) : fallback;
    default: return fallback;
    }
}

StyleTable::StyleTable() {
    styles_.emplace_back();
    index_.emplace(keyOf(styles_[0]), 0);
}

uint32_t StyleTable::intern(const CellStyle& style) {
    std::string key = keyOf(style);
    auto it = index_.find(key);
    if (it != index_.end()) return it->second;
    styles_.push_back(style);
    uint32_t index = (uint32_t)(styles_.size() - 1);
    index_.emplace(std::move(key), index);
    return index;
}

void StyleTable::setDefault(const CellStyle& style) {
    index_.erase(keyOf(styles_[0]));
    styles_[0] = style;
    index_.emplace(keyOf(style), 0);
}

}  // namespace vaelmor::office
