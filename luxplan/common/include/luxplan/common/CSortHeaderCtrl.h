// The header of a sortable list: the sorted column's title drawn by us,
// with a small arrow that points up for an ascending order and down for a
// descending one, and the columns' widths in a settings block.
#pragma once

#include <afxcmn.h>

class CSortHeaderCtrl : public CHeaderCtrl {
public:
    CSortHeaderCtrl() = default;
    ~CSortHeaderCtrl() override = default;

    // Stores the column and the direction, makes that column's title ours
    // to draw and repaints the header.
    void SetSortImage(int nColumn, BOOL bAscending);

    // Storing: the number of columns (nothing when it cannot be read), then
    // each column's width; loading applies the widths only when the count
    // stored is the header's own.
    void Serialize(CArchive& ar) override;

    int GetSortColumn() const { return m_nSortColumn; }
    BOOL IsAscending() const { return m_bAscending; }

protected:
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

private:
    int m_nSortColumn = -1;     // the sorted column, -1 for none
    BOOL m_bAscending = TRUE;   // the direction its arrow shows
};
