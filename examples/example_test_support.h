// What the end-to-end tests of the example jobs do alike: a copy of the
// built install tree with the modules a job loads, cadhost run on a job's
// script in a folder of its own, and the saved drawing read back and
// handed to the DXF clients (ezdxf's audit, LibreCAD's picture).
#pragma once

#include <initializer_list>
#include <string>

#include "DbDatabase.h"

class OdDbEntity;

namespace example_test {

struct ExampleRun {
    std::string dir;  // where the script ran and left its files
    std::string output;
    int status = -1;
};

// cadhost run on the script of this folder, in a new folder named after
// dirStem with a copy of the sample drawing of this folder (none when
// null); hostOptions go between --root and --script.
ExampleRun runExample(const std::string& root, const char* dirStem, const char* sampleDrawing,
                      const std::string& hostOptions, const char* script);
// The same with several files of this folder copied beside the script
// (a drawing and the files its dialogs read).
ExampleRun runExample(const std::string& root, const char* dirStem, std::initializer_list<const char*> sampleFiles,
                      const std::string& hostOptions, const char* script);

// The next step of a job that builds on the files of the steps before: the
// script run in the run's folder; its output follows theirs, and its exit
// status takes the run's place.
void runNextStep(ExampleRun& run, const std::string& root, const std::string& hostOptions, const char* script);

// The typical-scheme libraries the system analysis insists on, empty, as
// a fresh install has them when the build ships none.
void addSchemeLibraries(const std::string& root);

// The drawing the job saved in its folder; null when it does not read.
OdDbDatabasePtr readSavedDrawing(const ExampleRun& run, const char* name);

std::string xdata(OdDbEntity* e, const char* key);
bool isPng(const std::string& bytes);

// Expects the audit to find no error in the drawing and LibreCAD to draw
// it as a PNG at pngPath that is not blank, on an A3 landscape page; a
// client that is absent marks the test skipped. The ink of the picture
// (its pixels not white), -1 when LibreCAD is absent.
long expectDxfClientsAccept(const std::string& dxfPath, const std::string& pngPath);

}  // namespace example_test
