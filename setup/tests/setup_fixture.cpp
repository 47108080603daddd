// The shared pieces of the installer's tests; see setup_fixture.h.
#include "setup_fixture.h"

#include <cstdlib>

#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace setuptest {

namespace {

// Each test of the installer starts from a registry of its own: the host
// profile one test registers, or the host folder it sets, is never what
// the next test finds, whichever tests a run takes and in what order.
class RegistryPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        setenv("VAELMOR_REGISTRY", (vaelmor::testing::makeTempDir("registry") + "registry.ini").c_str(), 1);
    }
};

const bool kRegistryPerTest = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new RegistryPerTest);
    return true;
}();

}  // namespace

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
