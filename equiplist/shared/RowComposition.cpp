// Row composition; see RowComposition.h.
//
// A cell's template is cut into pieces: the field names found in it become
// the row's values, the rest stays fixed text. The pieces are then joined,
// and a fixed text survives only where it stands between two values that
// are present; separators and brackets around nothing disappear.
#include "equiplist_shared/RowComposition.h"

#include <vector>

#include "KpStr.h"
#include "equiplist_shared/TableTexts.h"

const char* const kEquipTypeField = "设备类型";
const char* const kDefaultEquipType = "其它";
const char* const kTecParamTitle = "技术参数";

namespace {

// A fixed text counts as a separator when it occurs whole in this text: the
// ASCII separators and the blank, the two bytes A3 A0 that the original
// took for a wide blank, and the full-width separators.
const CString& separatorText() {
    static const CString text = CString("+-_,:; ") + "\xA3\xA0" + "＋－＿，：；";
    return text;
}

bool isSeparator(const CString& fixed) { return separatorText().Find(fixed) >= 0; }

struct Piece {
    enum State { Open, Value, Fixed };
    State state;
    CString text;
};

CString valueOfField(const CString& name, const CStringArray& header, const CStringArray& values) {
    for (INT_PTR i = 0; i < header.GetSize(); ++i)
        if (header[i] == name) return i < values.GetSize() ? values[i] : CString();
    return CString();
}

std::vector<Piece> cutTemplate(const CString& templateText, const CStringArray& header, const CStringArray& values,
                               const CStringArray& names) {
    std::vector<Piece> pieces{{Piece::Open, templateText}};
    for (;;) {
        size_t open = 0;
        while (open < pieces.size() && pieces[open].state != Piece::Open) ++open;
        if (open == pieces.size()) return pieces;
        const CString text = pieces[open].text;
        int at = -1;
        CString name;
        for (INT_PTR n = 0; n < names.GetSize() && !names[n].IsEmpty(); ++n) {
            at = text.Find(names[n]);
            if (at >= 0) {
                name = names[n];
                break;
            }
        }
        if (at < 0) {
            pieces[open].state = Piece::Fixed;
            continue;
        }
        std::vector<Piece> replacement;
        if (at > 0) replacement.push_back({Piece::Open, text.Left(at)});
        replacement.push_back({Piece::Value, valueOfField(name, header, values)});
        const CString after = text.Mid(at + name.GetLength());
        if (!after.IsEmpty()) replacement.push_back({Piece::Open, after});
        pieces.erase(pieces.begin() + (long)open);
        pieces.insert(pieces.begin() + (long)open, replacement.begin(), replacement.end());
    }
}

CString joinPieces(const std::vector<Piece>& pieces) {
    CString cell;
    CString pending;            // fixed text waiting for the next value
    bool pendingIsSeparator = true;
    for (const Piece& piece : pieces) {
        if (piece.text.IsEmpty()) continue;
        if (piece.state == Piece::Value) {
            // A separator before the first value is dropped.
            if (cell.IsEmpty() && pendingIsSeparator) cell = piece.text;
            else cell += pending + piece.text;
            pending.Empty();
            pendingIsSeparator = true;
            continue;
        }
        const CString fixed = RemoveEmptyBrackets(piece.text);
        if (isSeparator(fixed)) {
            if (!pendingIsSeparator) cell += pending;
            pending = fixed;
            pendingIsSeparator = true;
        } else {
            pending = RemoveEmptyBrackets(pending + fixed);
            pendingIsSeparator = isSeparator(pending);
        }
    }
    // Fixed text after the last value stays unless it is a separator.
    if (!pendingIsSeparator) cell += TrimEndSeparators(RemoveEmptyBrackets(pending));
    return cell;
}

// What each row needs beside its values: the header, the names sorted
// longest first, the type column.
struct Composition {
    const CStringArray& titles;
    const CombinedFieldsOfColumn& combined;
    CStringArray header;
    CStringArray names;
    int typeColumn = -1;

    Composition(const CStringArray& titles, const CombinedFieldsOfColumn& combined, const CStringArray& fieldNames)
        : titles(titles), combined(combined) {
        names.Append(fieldNames);
        SortStrArrByLength(names, 0);
    }

    void setHeader(const CStringArray& fields) {
        header.RemoveAll();
        header.Append(fields);
        typeColumn = -1;
        for (INT_PTR i = 0; i < header.GetSize() && typeColumn < 0; ++i)
            if (header[i] == kEquipTypeField) typeColumn = (int)i;
    }

    // The row padded with empty texts to the header's length.
    void pad(CStringArray& values) const {
        while (values.GetSize() < header.GetSize()) values.Add(CString());
    }

    void cells(CStringArray& out, const CStringArray& values) const {
        out.RemoveAll();
        const CString type = typeColumn >= 0 ? values[typeColumn] : CString(kDefaultEquipType);
        for (INT_PTR c = 0; c < titles.GetSize(); ++c) {
            CString templateText = titles[c];
            if (titles[c] == kTecParamTitle)
                templateText = combined((int)c, type);
            out.Add(joinPieces(cutTemplate(templateText, header, values, names)));
        }
    }
};

}  // namespace

int ComposeRowStrings(CStringArray& out, const CStringArray& rows, const CStringArray& titles,
                      const CombinedFieldsOfColumn& combined, const CStringArray& names, CString separator) {
    out.RemoveAll();
    Composition composition(titles, combined, names);
    if (rows.GetSize() == 0) return 0;
    CStringArray header;
    KpStr::SplitStrBySymbol(header, rows[0], separator);
    composition.setHeader(header);

    CString titleLine;
    for (INT_PTR c = 0; c < titles.GetSize(); ++c) titleLine += titles[c] + separator;
    out.Add(titleLine);
    for (INT_PTR r = 1; r < rows.GetSize(); ++r) {
        CStringArray values, cells;
        KpStr::SplitStrBySymbol(values, rows[r], separator);
        composition.pad(values);
        composition.cells(cells, values);
        CString line;
        for (INT_PTR c = 0; c < cells.GetSize(); ++c) line += cells[c] + separator;
        out.Add(line);
    }
    return (int)out.GetSize();
}

int ComposeRowTable(KpStTable& out, KpStTable& data, const CStringArray& titles,
                    const CombinedFieldsOfColumn& combined, const CStringArray& names, CString separator) {
    (void)separator;  // a table has no separator; the argument keeps the two forms alike
    out.RemoveAll();
    CStringArray label;
    label.Append(titles);
    out.SetLableRecord(label);
    Composition composition(titles, combined, names);
    CStringArray header;
    data.GetLableRecord(header);
    composition.setHeader(header);
    for (int r = 0; r < data.GetTableLogicSize(); ++r) {
        CStringArray values, cells;
        data.GetValueRecord(values, r);
        composition.pad(values);
        composition.cells(cells, values);
        out.AddValueRecord(cells);
    }
    return out.GetTableLogicSize();
}
