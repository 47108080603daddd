// The plan systems: what new records hold, what their copies carry, and
// the allocation list file - an empty set, a round trip with dashes and
// Chinese numbers, a shrunken list, and the two modes' files apart.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KpIniFile.h"
#include "lightsys/model/LsPlanSet.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

using vaelmor::testing::makeTempDir;
using vaelmor::testing::readFile;

namespace {

// What the message boxes print while a test runs (GBK).
class ConsoleText {
public:
    ConsoleText() : before_(vaelmor::ui::setConsole([this](const std::string& gbk) { text_ += gbk; })) {}
    ~ConsoleText() { vaelmor::ui::setConsole(std::move(before_)); }
    const std::string& text() const { return text_; }
    bool shows(const char* gbk) const { return text_.find(gbk) != std::string::npos; }

private:
    std::string text_;
    // The console it stood in for (the host session's, when one runs in
    // this process), given back at the end.
    std::function<void(const std::string&)> before_;
};

CString listFile(const std::string& folder, const char* name) {
    return vaelmor::toWindowsPath(folder + name).c_str();
}

LsPlanBox box(const char* number, std::initializer_list<std::pair<const char*, const char*>> circuits) {
    LsPlanBox b;
    b.number = number;
    for (const auto& [circuitNumber, phase] : circuits) {
        LsPlanCircuit c;
        c.number = circuitNumber;
        c.phase = phase;
        c.load = "1200";
        b.circuits.Add(c);
    }
    return b;
}

}  // namespace

TEST(LsPlanRecords, NewRecordsAndCopies) {
    LsPlanDevice device;
    EXPECT_EQ(device.lampCount, 1);
    LsPlanCircuit circuit;
    EXPECT_STREQ(circuit.demandFactor, "0.8");
    EXPECT_EQ(circuit.checkResult, 0);
    device.name = "花灯";
    device.lampCount = 12;
    circuit.devices.Add(device);
    circuit.devices.Add(device);

    LsPlanCircuit target;
    LsPlanDevice other;
    target.devices.Add(other);
    target.devices.Add(other);
    target.devices.Add(other);
    target = circuit;
    ASSERT_EQ(target.devices.GetSize(), 2);
    EXPECT_STREQ(target.devices[1].name, "花灯");
    EXPECT_EQ(target.devices[1].lampCount, 12);

    LsPlanBox b = box("1AL1", {{"WL1", "L1"}});
    b.circuits[0] = circuit;
    b.remark = "备注";
    LsPlanBox copy(b);
    EXPECT_STREQ(copy.remark, "备注");
    ASSERT_EQ(copy.circuits.GetSize(), 1);
    EXPECT_EQ(copy.circuits[0].devices.GetSize(), 2);
}

TEST(LsPlanSet, EmptySetWritesOnlyItsCount) {
    std::string folder = makeTempDir("lists");
    CString file = listFile(folder, "LTSYSINFO.TXT");
    LsPlanSet set;
    EXPECT_EQ(set.SaveLists(file), 1);
    EXPECT_EQ(readFile(folder + "LTSYSINFO.TXT"), "[配电箱编号列表]\r\n数量=1\r\n");
    LsPlanSet back;
    back.boxes.Add(box("旧", {}));
    EXPECT_EQ(back.LoadLists(file), 1);
    EXPECT_EQ(back.boxes.GetSize(), 0);
}

TEST(LsPlanSet, OneBoxWritesItsListAndItsSection) {
    std::string folder = makeTempDir("lists");
    CString file = listFile(folder, "LTSYSINFO.TXT");
    LsPlanSet set;
    set.boxes.Add(box("1MX", {{"HL1", "L1"}, {"HL2", "L2"}}));
    ASSERT_EQ(set.SaveLists(file), 1);
    // The keys and values of the list, and nothing of the loads.
    EXPECT_EQ(readFile(folder + "LTSYSINFO.TXT"),
              "[配电箱编号列表]\r\n数量=2\r\n1=1MX\r\n\r\n"
              "[1MX]\r\n数量=3\r\n第1条回路编号=HL1\r\n第1条回路相序=L1\r\n第2条回路编号=HL2\r\n第2条回路相序=L2\r\n");
}

TEST(LsPlanSet, ListsRoundTripAndShrink) {
    std::string folder = makeTempDir("lists");
    CString file = listFile(folder, "LTSYSINFO.TXT");
    LsPlanSet set;
    set.boxes.Add(box("1MX", {{"HL1", "L1"}, {"HL-2", "L2"}}));
    set.boxes.Add(box("一层照明", {{"照明1", "L3"}}));
    set.boxes.Add(box("3AL", {{"WL1", "L1L2L3"}}));
    ASSERT_EQ(set.SaveLists(file), 1);
    EXPECT_EQ(KpIniFile::ReadKey("1MX", "数量", 0, file), 3);
    EXPECT_STREQ(KpIniFile::ReadKey("1MX", "第2条回路编号", CString(), file), "HL-2");

    set.boxes.RemoveAt(2);
    set.boxes[0].circuits.RemoveAt(1);
    ASSERT_EQ(set.SaveLists(file), 1);
    // The third box's section and the second circuit's keys stay, unread.
    EXPECT_EQ(KpIniFile::ReadKey("3AL", "数量", 0, file), 2);
    EXPECT_STREQ(KpIniFile::ReadKey("1MX", "第2条回路编号", CString(), file), "HL-2");

    LsPlanSet back;
    ASSERT_EQ(back.LoadLists(file), 1);
    ASSERT_EQ(back.boxes.GetSize(), 2);
    EXPECT_STREQ(back.boxes[0].number, "1MX");
    ASSERT_EQ(back.boxes[0].circuits.GetSize(), 1);
    EXPECT_STREQ(back.boxes[0].circuits[0].number, "HL1");
    EXPECT_STREQ(back.boxes[0].circuits[0].phase, "L1");
    EXPECT_STREQ(back.boxes[0].circuits[0].load, "");
    EXPECT_STREQ(back.boxes[0].circuits[0].demandFactor, "0.8");
    EXPECT_STREQ(back.boxes[1].number, "一层照明");
    EXPECT_STREQ(back.boxes[1].circuits[0].number, "照明1");
}

TEST(LsPlanSet, MissingFilesAndSectionsGiveEmptyLists) {
    std::string folder = makeTempDir("lists");
    LsPlanSet set;
    EXPECT_EQ(set.LoadLists(listFile(folder, "none.txt")), 1);
    EXPECT_EQ(set.boxes.GetSize(), 0);

    vaelmor::testing::writeFile(folder + "DLSYSINFO.TXT",
                                "[配电箱编号列表]\r\n数量=2\r\n1=AP1\r\n");
    vaelmor::testing::writeFile(folder + "LTSYSINFO.TXT",
                                "[配电箱编号列表]\r\n数量=2\r\n1=AL1\r\n[AL1]\r\n数量=2\r\n第1条回路编号=WL1\r\n");
    ASSERT_EQ(set.LoadLists(listFile(folder, "DLSYSINFO.TXT")), 1);
    ASSERT_EQ(set.boxes.GetSize(), 1);
    EXPECT_STREQ(set.boxes[0].number, "AP1");
    EXPECT_EQ(set.boxes[0].circuits.GetSize(), 0);
    ASSERT_EQ(set.LoadLists(listFile(folder, "LTSYSINFO.TXT")), 1);
    ASSERT_EQ(set.boxes.GetSize(), 1);
    EXPECT_STREQ(set.boxes[0].number, "AL1");
    ASSERT_EQ(set.boxes[0].circuits.GetSize(), 1);
    EXPECT_STREQ(set.boxes[0].circuits[0].phase, "");
}

// A "数量" below none or beyond what any list holds is the file's fault:
// the list file is named, the count read as its default (no boxes, no
// circuits), and nothing is computed from the number (the box count is
// the stored value less one, which -2147483648 cannot give).
TEST(LsPlanSet, CountsBeyondAnyListAreSaidAndReadAsNone) {
    std::string folder = makeTempDir("lists");
    vaelmor::testing::writeFile(folder + "LOW.TXT", "[配电箱编号列表]\r\n数量=-2147483648\r\n1=AL1\r\n");
    vaelmor::testing::writeFile(folder + "HIGH.TXT",
                                "[配电箱编号列表]\r\n数量=3\r\n1=AL1\r\n2=AL2\r\n[AL1]\r\n数量=99999999999\r\n"
                                "第1条回路编号=WL1\r\n[AL2]\r\n数量=-1\r\n[AL3]\r\n数量=1002\r\n");
    vaelmor::testing::writeFile(folder + "FULL.TXT", "[配电箱编号列表]\r\n数量=1001\r\n1=AL1\r\n[AL1]\r\n数量=1\r\n");
    ConsoleText console;
    LsPlanSet set;
    ASSERT_EQ(set.LoadLists(listFile(folder, "LOW.TXT")), 1);
    EXPECT_EQ(set.boxes.GetSize(), 0);
    EXPECT_TRUE(console.shows("数量=-2147483648")) << console.text();
    ASSERT_EQ(set.LoadLists(listFile(folder, "HIGH.TXT")), 1);
    ASSERT_EQ(set.boxes.GetSize(), 2);
    EXPECT_EQ(set.boxes[0].circuits.GetSize(), 0);
    EXPECT_EQ(set.boxes[1].circuits.GetSize(), 0);
    EXPECT_TRUE(console.shows("数量=99999999999")) << console.text();
    EXPECT_TRUE(console.shows("数量=-1")) << console.text();
    // The cap itself is a list's count.
    ASSERT_EQ(set.LoadLists(listFile(folder, "FULL.TXT")), 1);
    EXPECT_EQ(set.boxes.GetSize(), 1000);
    EXPECT_STREQ(set.boxes[0].number, "AL1");
}
