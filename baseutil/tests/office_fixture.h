// What the KpExcel and KpWord tests share: a fresh folder per test with
// its files named both ways (the Windows path the suite passes, GBK, and
// the Linux file that holds it), a watch on the messages the classes show,
// the files the release rule leaves in the output folder, and a small
// picture to put into documents.
#pragma once

#include <afx.h>

#include <string>
#include <vector>

#include "message_watch.h"

namespace officetest {

class Folder {
public:
    Folder();
    // "Z:\...\name" for a GBK name.
    CString windows(const char* name) const;
    // The Linux file of a GBK name, with the platform's format mapping
    // (a workbook ".xls" is stored as ".xlsx").
    std::string stored(const char* name) const;
    const std::string& linuxFolder() const { return linux_; }

private:
    std::string linux_;  // with a final "/"
};

// The message boxes shown while it lives, their texts and captions.
using MessageWatch = baseutiltest::MessageBoxWatch;

// The file the release rule would have saved a document of that name to
// ("报表.xls" as "报表.xlsx"), in $VAELMOR_OUTPUT; empty when none is there.
std::string rescuedFile(const char* gbkName, const char* extension);

// A 1 x 1 pixel PNG, as bytes or written to the Linux path.
std::string pictureBytes();
void writePicture(const std::string& linuxPath);

}  // namespace officetest
