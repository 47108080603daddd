// The registry routine of the library, over cadutil's.
#include "acadutil_registry.h"

#include "AccessCommonRegValue.h"

namespace acadutil {

long AccessCommonRegValue(int set, CString subKey, CString valueName, CString defaultText, char* text,
                          int* number, double* real) {
    // cadutil answers 1 for a read with nowhere to put the value; here a
    // read is a read, whatever the caller keeps of it.
    char ignored[254];
    if (!set && !text && !number && !real) text = ignored;
    return ::AccessCommonRegValue(set, subKey, valueName, defaultText, text, number, real, 254);
}

}  // namespace acadutil
