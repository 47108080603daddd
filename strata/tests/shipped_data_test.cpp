// The data that ships with strata, read as the suite reads it (GBK): the
// layer standard holds every meaning the modules ask for, in both
// languages, with colours a layer can have, lineweights the drawing
// library knows and linetypes that either linetype file defines (one kept
// out of both on purpose); the block map points only at meanings of the
// standard; the linetype files are well-formed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "KpStBlockLayerArray.h"
#include "KpStLayerArray.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

using vaelmor::testing::makeTempDir;
using vaelmor::testing::readFile;
using vaelmor::testing::writeFile;

namespace {

const std::string kData = std::string(VAELMOR_SOURCE_DIR) + "/data/";

// A shipped text file turned into GBK in a folder of its own, as the build
// lays it out; its Windows path.
CString asInstalled(const std::string& relative) {
    std::string utf8 = readFile(kData + relative);
    EXPECT_FALSE(utf8.empty()) << relative;
    std::string target = makeTempDir("data") + relative.substr(relative.rfind('/') + 1);
    writeFile(target, vaelmor::utf8ToGbk(utf8));
    return vaelmor::toWindowsPath(target).c_str();
}

// Linetype names defined in a .lin file (upper-case), each checked to have
// a pattern line of numbers right after its header.
std::set<std::string> linetypesOf(const std::string& relative) {
    std::istringstream in(readFile(kData + relative));
    std::set<std::string> names;
    std::string line, pending;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.rfind(";;", 0) == 0) continue;
        if (line[0] == '*') {
            EXPECT_TRUE(pending.empty()) << relative << ": " << pending << " has no pattern";
            pending = line.substr(1, line.find(',') - 1);
            std::transform(pending.begin(), pending.end(), pending.begin(), ::toupper);
            EXPECT_TRUE(names.insert(pending).second) << relative << ": " << pending << " twice";
            continue;
        }
        EXPECT_FALSE(pending.empty()) << relative << ": pattern without a name: " << line;
        EXPECT_EQ(line.rfind("A,", 0), 0u) << relative << ": " << line;
        std::istringstream numbers(line.substr(2));
        std::string item;
        // An "A" pattern starts with a dash or a dot and alternates with gaps.
        std::vector<double> elements;
        while (std::getline(numbers, item, ',')) {
            char* end = nullptr;
            elements.push_back(std::strtod(item.c_str(), &end));
            EXPECT_TRUE(end && *end == '\0') << relative << ": " << line;
        }
        EXPECT_GE(elements.size(), 2u) << relative << ": " << line;
        for (size_t i = 0; i < elements.size(); ++i)
            EXPECT_EQ(i % 2 == 0, elements[i] >= 0) << relative << ": " << line;
        pending.clear();
    }
    EXPECT_TRUE(pending.empty()) << relative;
    return names;
}

std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), ::toupper);
    return s;
}

}  // namespace

TEST(ShippedData, TheLayerStandardCoversTheMeaningsOfTheSuite) {
    KpStLayerArray standard;
    ASSERT_EQ(standard.LoadAllDataFile(asInstalled("KpTxt/KpgjSetLayer.txt")), 1);
    EXPECT_GT(standard.TemplateName.GetLength(), 0);

    const char* used[] = {
        "电气-标注", "电气-文字", "电气-图框",
        "电气-照明系统-标注文字", "电气-照明系统-导线", "电气-照明系统-母线", "电气-照明系统-接地线",
        "电气-照明系统-表格线", "电气-照明系统-表格文字",
        "电气-照明-照度计算点", "电气-照明-照度标注",
    };
    for (const char* mean : used) {
        KpStLayerParam r;
        EXPECT_EQ(standard.GetLayerParam(r, mean, "", ""), 1) << vaelmor::gbkToUtf8(mean);
    }

    const std::set<std::string> iso = linetypesOf("root/Support/zwcadiso.lin");
    const std::set<std::string> qmx = linetypesOf("root/Support/QMX.lin");
    const std::set<int> weights = {0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
    int onlyIso = 0, onlyQmx = 0, neither = 0;
    std::set<std::string> names, names2;
    for (int i = 0; i < (int)standard.LayerArray.GetSize(); ++i) {
        const KpStLayerParam& r = *standard.LayerArray[i];
        const std::string what = vaelmor::gbkToUtf8(r.Mean.str());
        EXPECT_FALSE(r.LayerName.IsEmpty()) << what;
        EXPECT_FALSE(r.LayerName2.IsEmpty()) << what;
        EXPECT_TRUE(names.insert(r.LayerName.str()).second) << what << ": layer name used twice";
        EXPECT_TRUE(names2.insert(r.LayerName2.str()).second) << what << ": English name used twice";
        EXPECT_EQ(r.LayerName.FindOneOf("<>/\\\":;?*|,='"), -1) << what;
        EXPECT_EQ(r.LayerName2.FindOneOf("<>/\\\":;?*|,='"), -1) << what;
        EXPECT_TRUE(r.ColorIndex >= 1 && r.ColorIndex <= 255) << what;
        EXPECT_TRUE(weights.count(r.LineWeight)) << what << ": " << r.LineWeight;
        const std::string lt = upper(r.LineType.str());
        if (lt == "CONTINUOUS") continue;
        bool inIso = iso.count(lt) > 0, inQmx = qmx.count(lt) > 0;
        EXPECT_FALSE(inIso && inQmx) << lt;
        onlyIso += inIso && !inQmx;
        onlyQmx += inQmx && !inIso;
        neither += !inIso && !inQmx;
    }
    EXPECT_GE(onlyIso, 1);
    EXPECT_GE(onlyQmx, 1);
    EXPECT_EQ(neither, 1);
    for (const char* lt : {"DASHED", "HIDDEN", "CENTER", "PHANTOM", "DOT", "DASHDOT", "BORDER", "DIVIDE",
                           "DASHED2", "CENTERX2", "ACAD_ISO02W100", "ACAD_ISO15W100"})
        EXPECT_TRUE(iso.count(lt)) << lt;
}

TEST(ShippedData, TheBlockMapPointsAtMeaningsOfTheStandard) {
    KpStLayerArray standard;
    ASSERT_EQ(standard.LoadAllDataFile(asInstalled("KpTxt/KpgjSetLayer.txt")), 1);
    KpStBlockLayerArray map;
    ASSERT_EQ(map.LoadAllData(asInstalled("KpTxt/BlockLayerSetup.txt")), 1);
    ASSERT_GE(map.BlockLayerArray.GetSize(), 3);
    bool emptyPrefix = false, overlapping = false;
    for (int i = 0; i < (int)map.BlockLayerArray.GetSize(); ++i) {
        const sBlockLayer& e = map.BlockLayerArray[i];
        KpStLayerParam r;
        EXPECT_EQ(standard.GetLayerParam(r, e.LayerMean, "", ""), 1) << vaelmor::gbkToUtf8(e.LayerMean.str());
        emptyPrefix |= e.BlockPrefix.IsEmpty();
        for (int j = 0; j < (int)map.BlockLayerArray.GetSize(); ++j)
            overlapping |= j != i && !map.BlockLayerArray[j].BlockPrefix.IsEmpty() &&
                           e.BlockPrefix.GetLength() > map.BlockLayerArray[j].BlockPrefix.GetLength() &&
                           e.BlockPrefix.Find(map.BlockLayerArray[j].BlockPrefix) == 0;
    }
    EXPECT_TRUE(emptyPrefix);
    EXPECT_TRUE(overlapping);
    // A short link of the system diagram lies on the wire layer, a breaker on the component layer.
    EXPECT_STREQ(map.MatchBlockLayer("LHF", 0), "电气-照明系统-导线");
    EXPECT_STREQ(map.MatchBlockLayer("LHA", 0), "电气-照明系统-元件");
}
