// KPExcel: a general table written to a workbook - one worksheet, the
// column titles in its first row, one row of cells for each data row
// (cells joined by "$"), every cell a text - and the workbook opened with
// the program the shell gives it.
//
// The workbook is an Office Open XML file written by the platform's
// spreadsheet writer, not by a database driver, so that a file name or a
// title can change nothing but what is written. It is written beside the
// old file and put in its place only when complete: a workbook that
// cannot be written leaves the old file as it was, and a box says so.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "acadutil_export.h"

class ACADUTIL_API KPExcel {
public:
    KPExcel() = default;
    virtual ~KPExcel();

    // Equal titles are told apart (each later equal one gets "2" appended:
    // A, A, A become A, A2, A22) and empty ones become "无标题", in the
    // caller's list. The sheet name loses the characters a sheet name may
    // not hold and is cut to 31 characters ("Sheet1" when nothing is left).
    // 1 when the workbook was written (and opened), else 0.
    static int OutputExcelFiles(CString file, CString sheet, CStringArray& titles, CStringArray& rows);
};
