// The check a real client's first step amounts to: every part of a written
// package is well-formed XML, the package has its content types and
// relationships, and every part they name is there. Runs Python's zipfile
// and minidom, so that the judge is not our own reader.
#pragma once

#include <string>

namespace vaelmor::office::testing {

// "" when the package passes, else what is wrong; "skip" when python3 is missing.
std::string checkPackage(const std::string& linuxPath);

}  // namespace vaelmor::office::testing
