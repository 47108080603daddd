// The rules the three style files share: listing their style names,
// removing one style, and the names that may become a section. The byte
// pairs 95 5C and 95 5D are GBK characters whose second bytes are "\" and
// "]": they must never be taken for those.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "styledesk/records/KpStLumqStyle.h"
#include "styledesk/records/record_names.h"
#include "styledesk/records/style_file.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"
#include "vaelmor/whole_file.h"

using vaelmor::testing::makeTempDir;
using vaelmor::testing::readFile;
using vaelmor::testing::writeFile;

namespace {

std::vector<std::string> toVector(const CStringArray& arr) {
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i) out.emplace_back(arr[i].GetString());
    return out;
}

struct TempFile {
    std::string linuxPath = makeTempDir("sty") + "lumq.syl";
    CString windowsPath = vaelmor::toWindowsPath(linuxPath).c_str();
};

}  // namespace

TEST(StyleNames, OnlyWholeSectionLinesAreStyles) {
    TempFile file;
    writeFile(file.linuxPath, "[A]\r\nk=1\r\n  [B]  \r\n#[C]\r\nx=[D]\r\n[E\r\n\r\n[[F]]\r\n");
    CStringArray names;
    names.Add("旧");
    ASSERT_EQ(KpStLumqStyle::GetAllStyleName(names, file.windowsPath), 1);
    EXPECT_EQ(toVector(names), (std::vector<std::string>{"A", "B", "F"}));

    // A section line whose last byte is the second byte of a character is
    // no section line.
    writeFile(file.linuxPath, "[\x95\x5D\r\n[样式]\r\n");
    ASSERT_EQ(KpStLumqStyle::GetAllStyleName(names, file.windowsPath), 1);
    EXPECT_EQ(toVector(names), (std::vector<std::string>{"样式"}));

    TempFile missing;
    names.Add("旧");
    EXPECT_EQ(KpStLumqStyle::GetAllStyleName(names, missing.windowsPath), 0);
    EXPECT_EQ(names.GetSize(), 0);
}

TEST(DeleteStyleSection, DropsOneStyleAndKeepsTheOthers) {
    TempFile file;
    writeFile(file.linuxPath, "[A]\r\na=1\r\n\r\n[B]\r\nb=2\r\n\r\n  [C]\r\nc=3 \r\n");
    ASSERT_EQ(DeleteStyleSection(file.windowsPath, "B"), 1);
    EXPECT_EQ(readFile(file.linuxPath), "[A]\r\na=1\r\n\r\n[C]\r\nc=3\r\n");

    ASSERT_EQ(DeleteStyleSection(file.windowsPath, "C"), 1);
    EXPECT_EQ(readFile(file.linuxPath), "[A]\r\na=1\r\n\r\n");

    // A style that is not there leaves the lines, trimmed.
    ASSERT_EQ(DeleteStyleSection(file.windowsPath, "Z"), 1);
    EXPECT_EQ(readFile(file.linuxPath), "[A]\r\na=1\r\n\r\n");

    // No temporary file is left beside it.
    std::string folder = file.linuxPath.substr(0, file.linuxPath.rfind('/'));
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) entries += e.is_regular_file();
    EXPECT_EQ(entries, 1);

    TempFile missing;
    EXPECT_EQ(DeleteStyleSection(missing.windowsPath, "A"), 0);
    EXPECT_FALSE(vaelmor::testing::fileExists(missing.linuxPath));
}

TEST(DeleteStyleSection, AFileThatCannotBeReplacedStaysWholeWithNothingBeside) {
    // The last step of the rewrite, the rename over the style file, fails
    // (as on a full or read-only disk, for the super-user too).
    std::string folder = makeTempDir("refused");
    const std::string before = "[A]\r\na=1\r\n[B]\r\nb=2\r\n";
    writeFile(folder + "a", before);
    CString file = (vaelmor::toWindowsPath(folder) + "a").c_str();
    vaelmor::win32::FailingRenames failing(EACCES);
    int removed = DeleteStyleSection(file, "A");
    failing.end();
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(readFile(folder + "a"), before);
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) entries += e.is_regular_file();
    EXPECT_EQ(entries, 1);
}

TEST(RecordNames, RefusesWhatCouldLeaveTheFolderOrBreakASectionOrABlock) {
    struct Case {
        const char* name;
        int safe;
    } cases[] = {
        {"照明系统1", 1},
        {"住宅 AL1-2", 1},
        {"1.5kW", 1},
        {"\x95\x5C\x95\x5D", 1},  // two characters whose second bytes look like "\" and "]"
        {"", 1},
        {"..", 0},
        {"a..b", 0},
        {"a\\b", 0},
        {"a/b", 0},
        {"a]b", 0},
        {"[a", 0},
        {"c:x", 0},
        {"a*", 0},
        {"a?", 0},
        {"\"a\"", 0},
        {"<a>", 0},
        {"a|b", 0},
        {"a,b", 0},
        {"a;b", 0},
        {"a=b", 0},
        {"a`b", 0},
        {"a\tb", 0},
        {"a\nb", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(IsSafeRecordName(c.name), c.safe) << c.name;
}
