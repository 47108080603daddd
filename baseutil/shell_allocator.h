// The shell's task allocator, held for the length of one call, for the
// lists and records that the shell tree and its item-list operations make
// and free. Private to the library.
#pragma once

#include <shlobj.h>

namespace baseutil {

class ShellAllocator {
public:
    ShellAllocator() {
        if (FAILED(SHGetMalloc(&malloc_))) malloc_ = nullptr;
    }
    ~ShellAllocator() {
        if (malloc_) malloc_->Release();
    }
    ShellAllocator(const ShellAllocator&) = delete;
    ShellAllocator& operator=(const ShellAllocator&) = delete;

    // Null when the shell gave none.
    LPMALLOC get() const { return malloc_; }

private:
    LPMALLOC malloc_ = nullptr;
};

}  // namespace baseutil
