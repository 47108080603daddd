// Shared inside the COM library: the text forms of values that both the
// VARIANT conversions and the support classes use.
#pragma once

#include <string>

#include "oleauto.h"

namespace vaelmor::com {

std::wstring formatDate(double date, unsigned long flags);

}  // namespace vaelmor::com
