// Helpers of the drawing library's tests: a fresh drawing, paths in the
// test's private folder, entities put into model space, and the shared
// DXF checks.
#pragma once

#include <cstdio>
#include <string>

#include "OdDbAll.h"

namespace oddbtest {

OdDbDatabasePtr newDatabase();

// A Linux path in a new private folder, and its Windows form for the library.
std::string tempPath(const std::string& fileName);
OdString windowsPath(const std::string& linuxPath);

// Appends an entity to model space and gives its id.
OdDbObjectId addToModelSpace(OdDbDatabase* db, OdDbEntity* entity);

// The first entity of model space of a kind, opened for read.
OdDbEntityPtr firstOfKind(OdDbDatabase* db, OdRxClass* kind);

// Writes the database and reads the file back.
OdDbDatabasePtr roundTrip(OdDbDatabase* db, const std::string& fileName);

// Runs ezdxf's audit on a file; "" when it passes, else what it said.
// Sets skipped when the tool is not on this machine.
std::string auditFailure(const std::string& linuxPath, bool& skipped);

// Has LibreCAD draw a file (dev/dxf-to-png) and gives the number of pixels
// of the page that are not white; sets skipped (and marks the test skipped)
// when the tool is not on this machine, and fails the test when it does not
// draw the file.
long libreCadInk(const std::string& linuxPath, bool& skipped);

// Runs a python3 script with ezdxf (the system's python3); true when it ran
// to its end. A script that fails fails the test; where python3 or ezdxf is
// missing, the test is marked skipped.
bool runEzdxf(const std::string& script, std::string* output = nullptr);

std::string utf8(const OdString& s);

}  // namespace oddbtest

// Audits a file; when the tool is missing the test goes on without it.
#define ODDB_EXPECT_AUDIT(path)                                                          \
    do {                                                                                 \
        bool skipped_ = false;                                                           \
        std::string failure_ = oddbtest::auditFailure(path, skipped_);                   \
        if (skipped_) std::fprintf(stderr, "dxf-audit is not on this machine: %s not audited\n", \
                                   std::string(path).c_str());                           \
        EXPECT_EQ(failure_, "") << path;                                                 \
    } while (0)
