// An in-process host session on the fixture drawing, for the tests that
// call the host's functions directly or run short scripts in it.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "drawing_fixture.h"
#include "odre.h"
#include "sds.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/testing.h"

class DrawingSession : public ::testing::Test {
public:
    // Whether the command line printed a text (a literal, GBK as all of them).
    static bool printed(const std::string& gbk) {
        return vaelmor::host::transcript().find(vaelmor::gbkToUtf8(gbk)) != std::string::npos;
    }

protected:
    std::string root = vaelmor::testing::makeTempDir("root");
    OdDbDatabase* db = nullptr;
    PlanFixture plan;

    void SetUp() override { start({}); }
    void TearDown() override { vaelmor::host::endSession(); }

    void start(const std::vector<std::string>& modules) {
        vaelmor::host::SessionOptions options;
        options.root = root;
        options.modules = modules;
        options.echoToStdout = false;
        ASSERT_TRUE(vaelmor::host::startSession(options));
        db = odreGetDatabase();
        ASSERT_NE(db, nullptr);
        plan = buildPlan(db);
        vaelmor::host::clearTranscript();
    }

    // The ids a selection set names, in set order.
    static std::vector<OdDbObjectId> members(const sds_name set) {
        std::vector<OdDbObjectId> ids;
        long n = 0;
        if (sds_sslength(set, &n) != RTNORM) return ids;
        for (long i = 0; i < n; ++i) {
            sds_name e;
            OdDbObjectId id;
            if (sds_ssname(set, i, e) == RTNORM && odreGetObjectId(id, e) == RTNORM) ids.push_back(id);
        }
        return ids;
    }
    static std::set<OdDbObjectId> asSet(const std::vector<OdDbObjectId>& ids) { return {ids.begin(), ids.end()}; }
};
