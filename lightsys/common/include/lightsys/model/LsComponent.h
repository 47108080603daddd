// LsComponent: one component of a circuit of a distribution box (a
// breaker, a fuse, a meter, a transformer, a short link ...), drawn as one
// block of the component library drawing. Every value is text.
#pragma once

#include <afx.h>

class LsComponent {
public:
    LsComponent() = default;
    LsComponent(const LsComponent& other) = default;
    LsComponent& operator=(const LsComponent& other) = default;
    LsComponent(LsComponent&& other) noexcept = default;
    LsComponent& operator=(LsComponent&& other) noexcept = default;
    virtual ~LsComponent();

    CString blockName;       // 图块名称: a component code and a number ("LHA1"); its third letter is the kind
    CString blockType;       // 图块类型: the kind as a word ("短接线" for a short link)
    CString libraryName;     // 图库名称: the library drawing that holds the block
    CString model;           // 型号: the equipment model from the equipment database
    CString settingCurrent;  // 整定电流: the setting current in amperes
};
