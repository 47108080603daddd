// LsPlanDevice: one device block of a floor plan allocated to a circuit,
// with what its XData says of it.
#pragma once

#include <afx.h>

class LsPlanDevice {
public:
    LsPlanDevice();
    LsPlanDevice(const LsPlanDevice& other) = default;
    LsPlanDevice& operator=(const LsPlanDevice& other) = default;
    LsPlanDevice(LsPlanDevice&& other) noexcept = default;
    LsPlanDevice& operator=(LsPlanDevice&& other) noexcept = default;
    virtual ~LsPlanDevice();

    CString name;          // XData "名称"; "花灯" marks a chandelier
    CString model;         // XData "型号"
    CString power;         // total power in watts, a decimal text (from XData "功率")
    CString installation;  // XData "安装"
    CString height;        // XData "设备高": the installation height
    int lampCount;         // number of lamps of the device; 1 in a new record
};
