// What the shell tests share: a folder tree on drive C: made for one test,
// names read back from STRRET, and a lists' lifetime handled for the test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "shlobj.h"
#include "shlwapi.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace shell_test {

// A list freed at the end of the scope.
struct ListFree {
    void operator()(ITEMIDLIST* p) const { ILFree(p); }
};
using List = std::unique_ptr<ITEMIDLIST, ListFree>;

template <class I>
struct ComRelease {
    void operator()(I* p) const {
        if (p) p->Release();
    }
};
using Folder = std::unique_ptr<IShellFolder, ComRelease<IShellFolder>>;

// Creates files (and their folders) below C:\<root>; a name ending in "/"
// is an empty folder. Returns the Windows path of the root.
inline std::string makeTree(const std::string& root, const std::vector<std::string>& entries) {
    std::string linuxRoot = vaelmor::resolveWindowsPathExact("C:\\" + root) + "/";
    for (const std::string& e : entries) {
        std::string linux = linuxRoot + vaelmor::gbkToUtf8(e);
        if (!e.empty() && e.back() == '/') std::filesystem::create_directories(linux);
        else vaelmor::testing::writeFile(linux, "x");
    }
    return "C:\\" + root;
}

inline std::string nameOf(IShellFolder* folder, LPCITEMIDLIST item, SHGDNF flags) {
    STRRET s;
    if (FAILED(folder->GetDisplayNameOf(item, flags, &s))) return "<failed>";
    char buf[MAX_PATH];
    StrRetToBufA(&s, item, buf, sizeof buf);
    return buf;
}

inline std::wstring wide(const std::string& gbk) { return vaelmor::gbkToWide(gbk); }

}  // namespace shell_test
