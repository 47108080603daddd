// KpStMTPInfo: one marker point of a template block - a POINT whose XData
// name a cell (its upper-left corner is the point, its width and height
// come with it), or the first data row ("@起始行") or the page-break row
// ("@换页行") of a whole-table block.
//
// The XData follow the one-value-per-application rule: the title under
// "图戳行定义" (a row marker) or, failing that, "图戳定义" (a cell marker);
// the width and height as reals (group 1040) under the same prefix followed
// by "单元宽" and "单元高".
#pragma once

#include <afx.h>

#include "DbObjectId.h"
#include "GePoint3d.h"
#include "equiplist/equiplist_export.h"

class EQUIPLIST_API KpStMTPInfo {
public:
    KpStMTPInfo();
    KpStMTPInfo(const KpStMTPInfo& other);
    KpStMTPInfo& operator=(const KpStMTPInfo& other);
    virtual ~KpStMTPInfo();

    // Back to the values after construction.
    void Reset();

    CString GetTitleName() const { return m_title; }
    void SetTitleName(CString title) { m_title = title; }
    OdGePoint3d GetLeftTop() const { return m_leftTop; }
    void SetLeftTop(OdGePoint3d leftTop) { m_leftTop = leftTop; }
    double GetWidth() const { return m_width; }
    void SetWidth(double width) { m_width = width; }
    double GetHeight() const { return m_height; }
    void SetHeight(double height) { m_height = height; }

    // Sets the four fields; the result is IsValid.
    int SetParam(CString title, OdGePoint3d leftTop, double width, double height);

    // A title, a positive width and a positive height.
    int IsValid() const;
    int IsStartRowInfo() const;     // the title is "@起始行"
    int IsNextPageRowInfo() const;  // the title is "@换页行"
    int IsDefineRowInfo() const;    // any other title: a named cell

    // Reads a marker from a POINT entity: IsValid, or 0 with the record
    // unchanged when the id is no point or its XData are incomplete.
    int GetFromPointEnt(OdDbObjectId pointId);

private:
    CString m_title;         // "@起始行", "@换页行" or the cell's name
    OdGePoint3d m_leftTop;   // the point: the upper-left corner of its cell
    double m_width = 0.0;    // the cell's width
    double m_height = 0.0;   // the cell's height
};
