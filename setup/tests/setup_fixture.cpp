// The shared pieces of the installer's tests; see setup_fixture.h.
#include "setup_fixture.h"

#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace setuptest {

void SetupTest::SetUp() {
    setupLinux = vaelmor::testing::makeTempDir("setup");
    settings = SetupSettings();
    settings.setupFolder = (vaelmor::toWindowsPath(setupLinux) + "\\").c_str();
    if (settings.setupFolder.Right(2) == "\\\\") settings.setupFolder.Delete(settings.setupFolder.GetLength() - 1);
}

void SetupTest::writeSetupFile(const std::string& name, const std::string& bytes) const {
    vaelmor::testing::writeFile(setupLinux + name, bytes);
}

std::string SetupTest::linuxOf(const CString& windowsPath) { return vaelmor::resolveWindowsPath((LPCSTR)windowsPath); }

void RecordingProgress::Step() {
    ++steps;
    const int percent = ProgressPercent(steps, 0, upper);
    if (percent != lastPercent) captions.emplace_back(ProgressCaption(percent).GetString());
    lastPercent = percent;
}

}  // namespace setuptest
