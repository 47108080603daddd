// What the table builder and the table drawing share. Library-internal.
#pragma once

#include "KpStTableSyl.h"

namespace acadutil {

// A style without a text height or body row height above 0: shown in the
// box "样式表中字体(正文)的高度不能为0!", and true.
bool tableStyleRefused(const KpStTableSyl& style);

}  // namespace acadutil
