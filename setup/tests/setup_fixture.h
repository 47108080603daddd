// What the installer's tests share: a setup folder of the test's own with
// its setup.ini and archives, an installation folder on a private drive
// (the test process's drives), and a record of what the installation
// would have said to the user.
#pragma once

#include <gtest/gtest.h>

#include <afx.h>

#include <string>
#include <vector>

#include "Installation.h"
#include "SetupSettings.h"

namespace setuptest {

class SetupTest : public ::testing::Test {
protected:
    void SetUp() override;

    // A file of the setup folder (bytes as given; setup.ini in GBK).
    void writeSetupFile(const std::string& name, const std::string& bytes) const;
    // The Linux path of a Windows path.
    static std::string linuxOf(const CString& windowsPath);

    std::string setupLinux;     // the setup folder, Linux, final "/"
    SetupSettings settings;     // its folder set, the rest from ReadSetupSettings when a test reads it
};

// The messages an installation shows, kept.
struct RecordingUi : InstallationUi {
    std::vector<std::string> warnings;
    void Warn(const CString& text) override { warnings.emplace_back(text.GetString()); }
};

// A progress that keeps what it was told and cancels after some steps.
struct RecordingProgress : UnpackProgress {
    int steps = 0;
    int upper = 0;                  // the range's upper bound, for the caption
    int cancelAfter = -1;           // steps, or -1 for never
    std::vector<std::string> captions;      // each caption when the percentage changed
    std::vector<std::string> statuses;
    int lastPercent = -1;
    void Step() override;
    void SetStatusText(const CString& text) override { statuses.emplace_back(text.GetString()); }
    void ProcessPendingMessages() override {}
    bool Cancelled() const override { return cancelAfter >= 0 && steps >= cancelAfter; }
};

}  // namespace setuptest
