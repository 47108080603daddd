// Modules: handles from addresses, the module file in the Windows form,
// and modules found by their Windows names.
#include <gtest/gtest.h>

#include <string>

#include <climits>
#include <dlfcn.h>
#include <unistd.h>

#include "vaelmor/paths.h"
#include "windows.h"

TEST(Module, FileNamesAreInTheWindowsForm) {
    char exe[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    std::string expected = vaelmor::toWindowsPath(std::string(exe, (size_t)n));

    char buf[MAX_PATH * 4];
    EXPECT_EQ(GetModuleFileName(nullptr, buf, sizeof buf), expected.size());
    EXPECT_EQ(buf, expected);
    // This test program is the module that holds this code.
    HINSTANCE self = vaelmor::thisModule();
    EXPECT_EQ(self, GetModuleHandle(nullptr));
    GetModuleFileNameA(self, buf, sizeof buf);
    EXPECT_EQ(buf, expected);

    // The library's own module, found by any Windows name of it.
    HMODULE lib = vaelmor::moduleOfAddress((const void*)&GetLastError);
    ASSERT_NE(lib, nullptr);
    EXPECT_NE(lib, self);
    EXPECT_EQ(GetModuleHandleA("kernel32.dll"), lib);
    EXPECT_EQ(GetModuleHandle("KERNEL32"), lib);
    EXPECT_EQ(GetModuleHandle("kernel32.arx"), lib);
    GetModuleFileName(lib, buf, sizeof buf);
    std::string name = buf;
    EXPECT_EQ(name.substr(name.size() - 12), "\\kernel32.so");
    EXPECT_EQ(name.substr(1, 2), ":\\");

    // A buffer too small gets what fits and a NUL.
    EXPECT_EQ(GetModuleFileName(lib, buf, 4), 4u);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::string(buf), name.substr(0, 3));

    // The host's loader finds the same handle from its dlopen handle.
    void* dl = dlopen(nullptr, RTLD_NOW);
    EXPECT_EQ(vaelmor::moduleOfLibrary(dl), self);
    Dl_info info;
    ASSERT_TRUE(dladdr((const void*)&GetLastError, &info));
    void* libDl = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(libDl, nullptr);
    EXPECT_EQ(vaelmor::moduleOfLibrary(libDl), lib);
    dlclose(libDl);
    dlclose(dl);

    EXPECT_EQ(GetModuleHandle("nosuchmodule.dll"), nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_MOD_NOT_FOUND);
}
