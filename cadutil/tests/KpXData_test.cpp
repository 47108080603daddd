// KpXData: the one-string convention on real objects of a drawing - the
// limits, the result codes, and that other applications' XData is never
// touched.
#include <gtest/gtest.h>

#include <string>

#include "DbHostAppServices.h"
#include "DbRegAppTable.h"
#include "KpGlb.h"
#include "KpXData.h"
#include "drawing_fixture.h"

using cadutiltest::Drawing;
using cadutiltest::newDrawing;

namespace {

// Opens through safeOpenObject, which throws instead of returning null when the id cannot be
// opened. The object closes when the last smart pointer goes, so a call used as a temporary closes
// it at the end of that statement.
OdDbObjectPtr openForWrite(OdDbObjectId id) { return id.safeOpenObject(OdDb::kForWrite); }

// The groups an object carries for one application, as (code, text) pairs.
std::vector<std::pair<int, std::string>> groupsOf(OdDbObjectId id, const char* application) {
    // Walks the raw chain, so tests see what is stored and not what KpXData reports. The chain
    // starts with the 1001 group holding the application name, so that name is the first pair; an
    // object without such data gives an empty vector.
    std::vector<std::pair<int, std::string>> groups;
    OdDbObjectPtr object = id.safeOpenObject();
    for (OdResBufPtr rb = object->xData(KpGlb::TransToOdStr(application)); !rb.isNull(); rb = rb->next()) {
        // Whatever is not a string is read as a real, so this helper suits chains of texts and
        // reals only. std::to_string writes six decimals: 2.5 becomes "2.500000".
        std::string text = OdResBuf::dataType(rb->restype()) == OdResBuf::kString
                               ? std::string(KpGlb::TransToCStr(rb->getString()).GetString())
                               : std::to_string(rb->getDouble());
        groups.emplace_back(rb->restype(), text);
    }
    return groups;
}

// XData of another application with a text and a real, as another
// program of the host might leave it.
void addForeignXData(OdDbObjectId id) {
    OdDbObjectPtr object = openForWrite(id);
    object->database()->newRegApp(OdString(L"OTHERAPP"));
    OdResBufPtr list = OdResBuf::newRb(1001, OdString(L"OTHERAPP"));
    // setNext hands back the node just linked, so the second call appends behind the text and does
    // not replace it. The order is then 1001, 1000, 1040.
    list->setNext(OdResBuf::newRb(1000, OdString(L"keep me")))->setNext(OdResBuf::newRb(1040, 2.5));
    object->setXData(list.get());
}

// Must match addForeignXData group by group, in the text form groupsOf produces.
const std::vector<std::pair<int, std::string>> kForeign = {{1001, "OTHERAPP"}, {1000, "keep me"}, {1040, "2.500000"}};

}  // namespace

TEST(KpXDataWrite, NameIsTrimmedValueIsKept) {
    Drawing d = newDrawing();
    EXPECT_EQ(KpXData::SetEntXData(d.lines[0], "  编号 \t", "  L1-3 "), eOk);
    using Groups = std::vector<std::pair<int, std::string>>;
    // Checked on the raw groups, because a read through GetEntXData trims its name too and could
    // not show whether the stored name has blanks.
    EXPECT_EQ(groupsOf(d.lines[0], "编号"), (Groups{{1001, "编号"}, {1000, "  L1-3 "}}));
    CString value;
    EXPECT_EQ(KpXData::GetEntXData(value, d.lines[0], " 编号 "), eOk);
    EXPECT_STREQ(value, "  L1-3 ");
    // The name was registered in the drawing.
    OdDbRegAppTablePtr table = d.database->getRegAppTableId().safeOpenObject();
    EXPECT_TRUE(table->has(KpGlb::TransToOdStr("编号")));
}

TEST(KpXDataWrite, LimitsAreBelow1024Bytes) {
    Drawing d = newDrawing();
    OdDbObjectPtr line = openForWrite(d.lines[0]);
    // Lengths count GBK bytes: 511 two-byte characters and one ASCII byte.
    CString value1023;
    // 511 characters of two bytes give 1022, and the "x" makes 1023, the longest value accepted.
    // The assertion below guards the test's own premise: with three-byte characters the length
    // would be 1534.
    for (int i = 0; i < 511; ++i) value1023 += "照";
    value1023 += "x";
    ASSERT_EQ(value1023.GetLength(), 1023);
    EXPECT_EQ(KpXData::SetEntXData(line.get(), "类型", value1023), eOk);

    struct Case {
        CString name;
        CString value;
    };
    // Each row breaks one rule and is otherwise valid, so a wrong result points at that rule. The
    // blank name counts as empty because names are trimmed first.
    const Case refused[] = {
        {"类型", value1023 + "y"},               // value of 1024 bytes
        {CString('N', 1024), "v"},              // name of 1024 bytes
        {"", "v"},                              // empty name
        {" \t ", "v"},                          // blank name
    };
    for (const Case& c : refused) {
        // The printed name length tells the rows apart: 4, 1024, 0 and 3.
        EXPECT_EQ(KpXData::SetEntXData(line.get(), c.name, c.value), eInvalidInput) << c.name.GetLength();
    }
    CString stored;
    EXPECT_EQ(KpXData::GetEntXData(stored, line.get(), "类型"), eOk);
    EXPECT_TRUE(stored == value1023) << "a refused write changed the value";
}

TEST(KpXDataWrite, ReplacesItsOwnApplicationOnly) {
    Drawing d = newDrawing();
    addForeignXData(d.lines[0]);
    EXPECT_EQ(KpXData::SetEntXData(d.lines[0], "编号", "first"), eOk);
    // The second write has to replace the first: two groups are expected below, not four, while
    // the foreign chain written beforehand keeps all of its three.
    EXPECT_EQ(KpXData::SetEntXData(d.lines[0], "编号", "second"), eOk);
    using Groups = std::vector<std::pair<int, std::string>>;
    EXPECT_EQ(groupsOf(d.lines[0], "编号"), (Groups{{1001, "编号"}, {1000, "second"}}));
    EXPECT_EQ(groupsOf(d.lines[0], "OTHERAPP"), kForeign);
}

TEST(KpXDataWrite, ObjectAndIdFailures) {
    Drawing d = newDrawing(2);
    // An object passed by pointer is used in the mode the caller opened it in; SetEntXData does
    // not upgrade a read-only one but reports it.
    OdDbObjectPtr readOnly = d.lines[0].safeOpenObject(OdDb::kForRead);
    EXPECT_EQ(KpXData::SetEntXData(readOnly.get(), "编号", "v"), eNotOpenForWrite);
    readOnly.release();
    // The cast picks the object overload. A null object and a null id give different codes,
    // eNullObjectPointer here and eNotFound on the next line.
    EXPECT_EQ(KpXData::SetEntXData((OdDbObject*)nullptr, "编号", "v"), eNullObjectPointer);
    EXPECT_EQ(KpXData::SetEntXData(OdDbObjectId::kNull, "编号", "v"), eNotFound);
    // The temporary closes the line before the next call opens it by id. An erased object is
    // answered like a null id.
    openForWrite(d.lines[1])->erase();
    EXPECT_EQ(KpXData::SetEntXData(d.lines[1], "编号", "v"), eNotFound);
}

TEST(KpXDataWrite, PairsSkipEmptyNamesAndNeedMatchingArrays) {
    Drawing d = newDrawing();
    CStringArray names, values;
    names.Add(" ");
    names.Add("回路编号");
    values.Add("ignored");
    values.Add("WL1");
    // A blank name is skipped together with its value, and the remaining pairs keep their indexes:
    // "回路编号" at index 1 gets "WL1", not "ignored".
    EXPECT_EQ(KpXData::SetEntXDatas(d.lines[0], names, values), eOk);
    CString value;
    EXPECT_EQ(KpXData::GetEntXData(value, d.lines[0], "回路编号"), eOk);
    EXPECT_STREQ(value, "WL1");
    std::vector<OdString> apps;
    // Counting the applications on the line shows that the skipped pair left nothing behind.
    d.lines[0].safeOpenObject()->xDataApplications(apps);
    EXPECT_EQ(apps.size(), 1u);

    values.RemoveAt(1);
    EXPECT_EQ(KpXData::SetEntXDatas(d.lines[0], names, values), eInvalidInput);
    CStringArray none;
    // Two empty arrays match in length, yet having no pair at all is refused as well.
    EXPECT_EQ(KpXData::SetEntXDatas(d.lines[0], none, none), eInvalidInput);
}

TEST(KpXDataWrite, ManyObjectsStopAtTheFirstFailure) {
    Drawing d = newDrawing(3);
    OdDbObjectIdArray ids;
    ids.append(d.lines[0]);
    ids.append(OdDbObjectId::kNull);
    ids.append(d.lines[2]);
    // Ids are handled in order and nothing is rolled back: the first line keeps its new value, the
    // null id stops the run, and the third line is never reached. A null id inside a list gives
    // eInvalidInput, unlike the single-id write.
    EXPECT_EQ(KpXData::SetEntsXData(ids, "照明系统", "S1"), eInvalidInput);
    CString value;
    EXPECT_EQ(KpXData::GetEntXData(value, d.lines[0], "照明系统"), eOk);
    EXPECT_EQ(KpXData::GetEntXData(value, d.lines[2], "照明系统"), eNoXData);

    OdDbObjectIdArray empty;
    EXPECT_EQ(KpXData::SetEntsXData(empty, "照明系统", "S1"), eNotFound);
    EXPECT_EQ(KpXData::SetEntsXData(ids, " ", "S1"), eInvalidInput);
}

TEST(KpXDataRead, ResultCodes) {
    Drawing d = newDrawing();
    addForeignXData(d.lines[0]);
    // The marker text shows when the output is written: an empty name or a null object leaves it
    // alone, while a missing key empties it.
    CString value = "untouched";
    EXPECT_EQ(KpXData::GetEntXData(value, d.lines[0], ""), eInvalidInput);
    EXPECT_STREQ(value, "untouched");
    EXPECT_EQ(KpXData::GetEntXData(value, (OdDbObject*)nullptr, "编号"), eNullObjectPointer);
    EXPECT_STREQ(value, "untouched");
    EXPECT_EQ(KpXData::GetEntXData(value, d.lines[0], "编号"), eNoXData);
    EXPECT_STREQ(value, "");
    // Reading by a null id gives eInvalidInput, whereas writing by one gives eNotFound, so callers
    // cannot share one check for both.
    EXPECT_EQ(KpXData::GetEntXData(value, OdDbObjectId::kNull, "编号"), eInvalidInput);

    // An application whose first value is a real is not a one-string key.
    OdDbObjectPtr line = openForWrite(d.lines[0]);
    OdResBufPtr list = OdResBuf::newRb(1001, OdString(L"REALFIRST"));
    list->setNext(OdResBuf::newRb(1040, 1.5));
    line->setXData(list.get());
    EXPECT_EQ(KpXData::GetEntXData(value, line.get(), "REALFIRST"), eUnexpectedData);
}

TEST(KpXDataRead, OneValuePerIdInOrder) {
    Drawing d = newDrawing(3);
    const char* numbers[] = {"WL1", "WL2", "WL3"};
    for (int i = 0; i < 3; ++i) ASSERT_EQ(KpXData::SetEntXData(d.lines[i], "回路编号", numbers[i]), eOk);
    CStringArray values;
    EXPECT_EQ(KpXData::GetEntXData(values, d.lines, "回路编号"), eOk);
    ASSERT_EQ(values.GetSize(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_STREQ(values[i], numbers[i]);

    // A line without the key ends the reading with what was read before it.
    Drawing more = newDrawing(2);
    ASSERT_EQ(KpXData::SetEntXData(more.lines[0], "回路编号", "WL9"), eOk);
    // The array still holds three values from the read above. Ending with "WL9" alone shows that
    // old contents are dropped and not appended to.
    EXPECT_EQ(KpXData::GetEntXData(values, more.lines, "回路编号"), eNoXData);
    ASSERT_EQ(values.GetSize(), 1);
    EXPECT_STREQ(values[0], "WL9");
}

TEST(KpXDataRegApp, AddsOnlyNewNames) {
    Drawing d = newDrawing();
    OdDbRegAppTablePtr table = d.database->getRegAppTableId().safeOpenObject();
    OdUInt32 before = table->numRecords();
    CStringArray names;
    names.Add("ACAD");  // every drawing has it
    names.Add("");
    names.Add("配电箱编号");
    // Of the three names one exists already and one is empty; both are passed over without an
    // error, so the table grows by exactly one.
    EXPECT_EQ(KpXData::RegApp(names, d.database.get()), eOk);
    EXPECT_EQ(table->numRecords(), before + 1);
    EXPECT_TRUE(table->has(KpGlb::TransToOdStr("配电箱编号")));
    // The name is trimmed before the lookup, so the padded form finds the existing record and adds
    // none.
    EXPECT_EQ(KpXData::RegApp(" 配电箱编号 ", d.database.get()), eOk);
    EXPECT_EQ(table->numRecords(), before + 1);

    EXPECT_EQ(KpXData::RegApp("X", nullptr), eNullDatabase);
    // A blank name given alone is an error, although the same name inside an array is merely
    // skipped.
    EXPECT_EQ(KpXData::RegApp("  ", d.database.get()), eInvalidInput);
    CStringArray none;
    EXPECT_EQ(KpXData::RegApp(none, d.database.get()), eInvalidInput);
}

TEST(KpXDataMatch, CopiesEveryApplicationOverTheSameOnes) {
    Drawing d = newDrawing(3);
    ASSERT_EQ(KpXData::SetEntXData(d.lines[0], "编号", "A1"), eOk);
    ASSERT_EQ(KpXData::SetEntXData(d.lines[0], "类型", "灯具"), eOk);
    ASSERT_EQ(KpXData::SetEntXData(d.lines[1], "编号", "old"), eOk);
    addForeignXData(d.lines[1]);

    // Matching works application by application: "编号" on the target changes from "old" to "A1",
    // "类型" is added, and OTHERAPP, which the source lacks, stays.
    EXPECT_EQ(KpXData::MatchEntXDatas(d.lines[0], d.lines[1]), eOk);
    CString value;
    EXPECT_EQ(KpXData::GetEntXData(value, d.lines[1], "编号"), eOk);
    EXPECT_STREQ(value, "A1");
    EXPECT_EQ(KpXData::GetEntXData(value, d.lines[1], "类型"), eOk);
    EXPECT_STREQ(value, "灯具");
    EXPECT_EQ(groupsOf(d.lines[1], "OTHERAPP"), kForeign);

    // A source without XData changes nothing.
    EXPECT_EQ(KpXData::MatchEntXDatas(d.lines[2], d.lines[1]), eOk);
    EXPECT_EQ(KpXData::GetEntXData(value, d.lines[1], "编号"), eOk);
    EXPECT_STREQ(value, "A1");

    EXPECT_EQ(KpXData::MatchEntXDatas(d.lines[0], OdDbObjectId::kNull), eNotFound);
    OdDbObjectIdArray none;
    EXPECT_EQ(KpXData::MatchEntXDatas(d.lines[0], none), eNotFound);
}

TEST(KpXDataFile, LongestValueComesBackWholeFromTheDrawingFile) {
    // The DXF reference limits an XData text to 255 bytes; the suite stores
    // up to 1023, which must survive saving.
    Drawing d = newDrawing();
    CString value;
    // Three bytes per round, two for the character and one for the letter: 341 times 3 is 1023,
    // the upper limit.
    for (int i = 0; i < 341; ++i) value += "灯A";
    ASSERT_EQ(value.GetLength(), 1023);
    ASSERT_EQ(KpXData::SetEntXData(d.lines[0], "说明", value), eOk);
    // An object id is valid only in its own loaded database, while the handle is saved with the
    // drawing and finds the same line after reading it back.
    OdDbHandle handle = d.lines[0].getHandle();
    OdString path = KpGlb::TransToOdStr(cadutiltest::windowsPathOfNewFile("long.dwg").c_str());
    d.database->writeFile(path);

    // Read into a second database, so the value has to come from the file and not from the drawing
    // still in memory.
    OdDbDatabasePtr again = odDbDefaultAppServices()->readFile(path);
    CString read;
    EXPECT_EQ(KpXData::GetEntXData(read, again->getOdDbObjectId(handle), "说明"), eOk);
    EXPECT_TRUE(read == value) << read.GetLength() << " bytes came back";
}

TEST(KpXDataRead, AReaderOfManyApplicationsGivesWhatEachReadGives) {
    Drawing d = newDrawing(2);
    addForeignXData(d.lines[0]);
    ASSERT_EQ(KpXData::SetEntXData(d.lines[0], "回路编号", "WL1"), eOk);
    ASSERT_EQ(KpXData::SetEntXData(d.lines[0], "配电箱编号", "AL1"), eOk);
    {
        // The enclosing block closes the line again before the reader loop opens it for reading.
        OdDbObjectPtr line = openForWrite(d.lines[0]);
        OdResBufPtr realFirst = OdResBuf::newRb(1001, OdString(L"REALFIRST"));
        realFirst->setNext(OdResBuf::newRb(1040, 1.5));
        line->setXData(realFirst.get());
        // A chain of the name group alone, with no value behind it. The test fixes no code for it;
        // the reader only has to agree with GetEntXData.
        line->setXData(OdResBuf::newRb(1001, OdString(L"NAMEONLY")).get());
    }
    CStringArray applications;
    // Results are asked for by index in this array, so the order matters to the checks at the end.
    // The names cover padding, different case, a real, no value, an absent key and an empty name.
    for (const char* name : {"回路编号", " 配电箱编号 ", "otherapp", "REALFIRST", "NAMEONLY", "回路相序", ""})
        applications.Add(name);
    KpXDataReader reader(applications);
    // One reader serves both lines. The second gets no XData here, so anything left over from the
    // first would differ from the fresh single read.
    for (OdDbObjectId id : {d.lines[0], d.lines[1]}) {
        OdDbObjectPtr object = id.safeOpenObject();
        reader.Read(object.get());
        for (int i = 0; i < (int)applications.GetSize(); ++i) {
            // Declared anew in each round because GetEntXData leaves it alone for the empty name;
            // the reader must then give an empty text too.
            CString value;
            EXPECT_EQ(reader.Result(i), KpXData::GetEntXData(value, object.get(), applications[i])) << applications[i];
            EXPECT_STREQ(reader.Value(i), value) << applications[i];
        }
    }
    // A null object is reported through the results, and the same reader must work again on the
    // next Read.
    reader.Read(nullptr);
    EXPECT_EQ(reader.Result(0), eNullObjectPointer);
    // The values read: the reader does find them (not only failures agree).
    reader.Read(d.lines[0].safeOpenObject().get());
    EXPECT_EQ(reader.Result(0), eOk);
    EXPECT_STREQ(reader.Value(0), "WL1");
    EXPECT_STREQ(reader.Value(1), "AL1");
    // Stored as OTHERAPP but asked for as "otherapp": application names are matched without regard
    // to case.
    EXPECT_STREQ(reader.Value(2), "keep me");
    EXPECT_EQ(reader.Result(3), eUnexpectedData);
}
