// Reading DXF written by others: ezdxf's files in UTF-8 (release 2018) and
// in the GBK code page (release 2000, $DWGCODEPAGE ANSI_936), a release 12
// file, and broken files, which fail with the line named and leave the
// database as it was.
#include <gtest/gtest.h>

#include "OddbTestSupport.h"
#include "vaelmor/testing.h"

using namespace oddbtest;

namespace {

// ezdxf writes the fixture: Chinese in layer names, texts, multiline
// texts, block names, attributes and XData.
std::string ezdxfScript(const std::string& version, const std::string& encoding, const std::string& path) {
    // The multiline text's backslashes are unescaped twice: \\\\P here is \\P in the Python script
    // and \P in the drawing, a paragraph break. An empty encoding leaves the doc.encoding line
    // out, so that ezdxf keeps its own choice for the release.
    return "import ezdxf\n"
           "doc = ezdxf.new('" + version + "')\n" +
           (encoding.empty() ? std::string() : "doc.encoding = '" + encoding + "'\n") +
           "doc.layers.add('电气-文字', color=3)\n"
           "doc.appids.add('照明系统')\n"
           "blk = doc.blocks.new('配电箱')\n"
           "blk.add_line((0, 0), (2, 0))\n"
           "blk.add_attdef('编号', (0, 1), dxfattribs={'height': 1.0})\n"
           "msp = doc.modelspace()\n"
           "t = msp.add_text('照明配电箱', dxfattribs={'layer': '电气-文字', 'height': 3.5})\n"
           "t.set_xdata('照明系统', [(1000, '回路一'), (1040, 2.5), (1070, 7)])\n"
           "msp.add_mtext('说明：\\\\P第二行', dxfattribs={'char_height': 2.5})\n"
           "ref = msp.add_blockref('配电箱', (10, 10))\n"
           "ref.add_attrib('编号', 'AL-1', (10, 11))\n"
           "msp.add_lwpolyline([(0, 0, 0, 0, 0.5), (5, 0), (5, 5)], format='xyseb', close=True)\n"
           "msp.add_circle((1, 2), 3)\n"
           "msp.add_line((0, 0), (1, 1))\n"
           "doc.saveas(r'" + path + "')\n";
}

// Runs on what ezdxf wrote and again on what our writer made of it, so both must give the same
// values. The script puts one text, one multiline text, one insert, one polyline and one circle
// into the model space, so the first of a kind is the one meant. A failing ASSERT leaves only this
// function; the caller goes on.
void expectFixture(OdDbDatabase* db) {
    OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject();
    OdDbLayerTableRecordPtr layer = layers->getAt(OdString(L"电气-文字"), OdDb::kForRead);
    ASSERT_FALSE(layer.isNull());
    EXPECT_EQ(layer->colorIndex(), 3);
    OdDbTextPtr t = firstOfKind(db, OdDbText::desc());
    ASSERT_FALSE(t.isNull());
    EXPECT_EQ(t->textString(), OdString(L"照明配电箱"));
    EXPECT_EQ(t->layer(), OdString(L"电气-文字"));
    // The chain starts with the application's name, so the values begin at next(), in the order
    // the script gave them: string, real, 16-bit integer.
    OdResBufPtr x = t->xData(OdString(L"照明系统"));
    ASSERT_FALSE(x.isNull());
    EXPECT_EQ(x->next()->getString(), OdString(L"回路一"));
    EXPECT_DOUBLE_EQ(x->next()->next()->getDouble(), 2.5);
    EXPECT_EQ(x->next()->next()->next()->getInt16(), 7);
    OdDbMTextPtr m = firstOfKind(db, OdDbMText::desc());
    ASSERT_FALSE(m.isNull());
    // text() resolves the paragraph break \P to the two characters \r\n.
    EXPECT_EQ(m->text(), OdString(L"说明：\r\n第二行"));
    OdDbBlockReferencePtr r = firstOfKind(db, OdDbBlockReference::desc());
    ASSERT_FALSE(r.isNull());
    EXPECT_EQ(OdDbBlockTableRecordPtr(r->blockTableRecord().safeOpenObject())->getName(), OdString(L"配电箱"));
    OdDbAttributePtr a = r->attributeIterator()->entity();
    ASSERT_FALSE(a.isNull());
    EXPECT_EQ(a->tag(), OdString(L"编号"));
    EXPECT_EQ(a->textString(), OdString(L"AL-1"));
    OdDbPolylinePtr p = firstOfKind(db, OdDbPolyline::desc());
    ASSERT_FALSE(p.isNull());
    // A closed polyline keeps its three vertices: the segment back to the first comes from the
    // flag, not from a fourth vertex. In the script's format xyseb the fifth number is the bulge,
    // hence 0.5 at vertex 0.
    EXPECT_EQ(p->numVerts(), 3u);
    EXPECT_DOUBLE_EQ(p->getBulgeAt(0), 0.5);
    EXPECT_TRUE(p->isClosed());
    EXPECT_FALSE(firstOfKind(db, OdDbCircle::desc()).isNull());
}

}  // namespace

// The bytes of each file are searched before it is read: only when they are known to hold the
// encoding meant does a correct reading show that this encoding was decoded. Then the drawing is
// read, checked, written, audited and read once more.
TEST(DxfRead, EzdxfFilesInBothEncodingsKeepTheirChinese) {
    struct Case {
        const char* version;
        const char* encoding;
        const char* needle;  // what the file holds for "照明配电箱"
    };
    // The needles cover just the first two characters of the text, 照明: three bytes each in UTF-8,
    // two each in GBK.
    const Case cases[] = {
        {"R2018", "", "\xE7\x85\xA7\xE6\x98\x8E"},          // UTF-8
        {"R2000", "gbk", "\xD5\xD5\xC3\xF7"},                // GBK bytes
    };
    for (const Case& c : cases) {
        std::string path = tempPath(std::string("ezdxf-") + c.version + ".dxf");
        std::string out;
        // A false result leaves the whole test, so the encodings after this one are not tried
        // either.
        if (!runEzdxf(ezdxfScript(c.version, c.encoding, path), &out)) return;  // skipped or failed
        std::string bytes = vaelmor::testing::readFile(path);
        ASSERT_NE(bytes.find(c.needle), std::string::npos) << c.version;
        if (std::string(c.encoding) == "gbk") {
            EXPECT_NE(bytes.find("ANSI_936"), std::string::npos);
        }
        OdDbDatabasePtr db = odDbDefaultAppServices()->readFile(windowsPath(path));
        // Failures inside expectFixture carry that function's lines, which are the same for both
        // files; the trace adds the release. It holds to the end of the round, so it covers the
        // second reading too.
        SCOPED_TRACE(c.version);
        expectFixture(db);
        // And what we write of it ezdxf reads again.
        std::string again = tempPath(std::string("again-") + c.version + ".dxf");
        db->writeFile(windowsPath(again));
        ODDB_EXPECT_AUDIT(again);
        // The database has no other owner here; the temporary pointer keeps it alive until
        // expectFixture returns.
        expectFixture(odDbDefaultAppServices()->readFile(windowsPath(again)));
    }
}

TEST(DxfRead, Release12FileWithCodePageEscapesAndOldPolylines) {
    // No handles, no subclass markers, no block records; a POLYLINE of
    // VERTEX records; Chinese as GBK bytes and as \U+ escapes.
    std::string gbkText = "\xD5\xD5\xC3\xF7";  // 照明
    // The one TEXT mixes both ways of writing Chinese: two characters as GBK bytes, then 系 and 统
    // as escapes, so its string comes out whole only if both are decoded. In the POLYLINE, group
    // 66 announces the vertices, 70 with the value 1 closes it, and 42 on the first VERTEX is that
    // vertex's bulge.
    std::string dxf =
        "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  9\n$DWGCODEPAGE\n  3\nANSI_936\n"
        "  9\n$CLAYER\n  8\nWALLS\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n 70\n1\n"
        "  0\nLAYER\n  2\nWALLS\n 70\n0\n 62\n-2\n  6\nCONTINUOUS\n  0\nENDTAB\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  8\n0\n  2\nB1\n 70\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
        "  0\nCIRCLE\n  8\n0\n 10\n0.0\n 20\n0.0\n 40\n1.0\n  0\nENDBLK\n  8\n0\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nENTITIES\n"
        "  0\nTEXT\n  8\nWALLS\n 10\n1.0\n 20\n2.0\n 40\n2.5\n  1\n" + gbkText + "\\U+7CFB\\U+7EDF\n"
        "  0\nINSERT\n  8\nWALLS\n  2\nB1\n 10\n5.0\n 20\n5.0\n"
        "  0\nPOLYLINE\n  8\nWALLS\n 66\n1\n 70\n1\n"
        "  0\nVERTEX\n  8\nWALLS\n 10\n0.0\n 20\n0.0\n 42\n1.0\n"
        "  0\nVERTEX\n  8\nWALLS\n 10\n4.0\n 20\n0.0\n"
        "  0\nVERTEX\n  8\nWALLS\n 10\n4.0\n 20\n4.0\n"
        "  0\nSEQEND\n  8\nWALLS\n"
        "  0\nENDSEC\n  0\nEOF\n";
    std::string path = tempPath("r12.dxf");
    vaelmor::testing::writeFile(path, dxf);
    OdDbDatabasePtr db = odDbDefaultAppServices()->readFile(windowsPath(path));
    OdDbTextPtr t = firstOfKind(db, OdDbText::desc());
    ASSERT_FALSE(t.isNull());
    EXPECT_EQ(t->textString(), OdString(L"照明系统"));
    OdDbLayerTableRecordPtr walls = OdDbLayerTablePtr(db->getLayerTableId().safeOpenObject())->getAt(OdString(L"WALLS"), OdDb::kForRead);
    // The layer's colour of -2 says two things: the sign turns the layer off and the size is the
    // colour index, 2.
    EXPECT_TRUE(walls->isOff());
    EXPECT_EQ(walls->colorIndex(), 2);
    // The header names WALLS before the table that defines it, so the name has to be tied to the
    // record that comes later in the file.
    EXPECT_EQ(db->getCLAYER(), walls->objectId());
    OdDbBlockReferencePtr r = firstOfKind(db, OdDbBlockReference::desc());
    ASSERT_FALSE(r.isNull());
    OdGeExtents3d e;
    ASSERT_EQ(r->getGeomExtents(e), eOk);
    // The block's circle has radius 1 about the origin and the insert stands at (5, 5) with no
    // scale given, so at scale 1 the extents start at 5 - 1 = 4 both ways.
    EXPECT_EQ(e.minPoint(), OdGePoint3d(4, 4, 0));
    OdDbPolylinePtr p = firstOfKind(db, OdDbPolyline::desc());
    ASSERT_FALSE(p.isNull());
    // The separate VERTEX records, up to SEQEND, end up as the vertices of one OdDbPolyline, the
    // same class that an LWPOLYLINE gives.
    EXPECT_EQ(p->numVerts(), 3u);
    EXPECT_TRUE(p->isClosed());
    EXPECT_DOUBLE_EQ(p->getBulgeAt(0), 1.0);
    // Written as release 2007, it audits.
    std::string out = tempPath("r12-again.dxf");
    db->writeFile(windowsPath(out));
    ODDB_EXPECT_AUDIT(out);
}

TEST(DxfRead, BrokenFilesFailNamingTheLineAndLeaveTheDrawingAsItWas) {
    // A good file to cut and spoil.
    OdDbDatabasePtr source = newDatabase();
    for (int i = 0; i < 20; ++i)
        addToModelSpace(source, new OdDbLine(OdGePoint3d(i, 0, 0), OdGePoint3d(i, 1, 0)));
    std::string goodPath = tempPath("good.dxf");
    source->writeFile(windowsPath(goodPath));
    std::string good = vaelmor::testing::readFile(goodPath);
    size_t entities = good.find("ENTITIES");
    size_t aLine = good.find("\nLINE\n", entities);
    // A search that starts from npos finds nothing, so this check also catches a file without
    // ENTITIES.
    ASSERT_NE(aLine, std::string::npos);
    // x is the blank before the code of the line's first coordinate. The code's line is four
    // characters long, so x + 4 is where the number starts and x + 6 cuts it after two characters;
    // even the shortest real, such as "0.0", has three.
    size_t x = good.find(" 10\n", aLine);

    struct Case {
        const char* what;
        std::string text;
        OdResult code;
        const wchar_t* says;
    };
    // Each text is the good file with one thing spoilt, or a few bytes that are no drawing. The
    // replaced group code and coordinate keep their line ends, so the pairing of codes and values
    // stays intact and the reader meets only the one bad line. Before ENDTAB four characters go as
    // well, the "  0\n" of its group code; otherwise a code without its value would be left
    // behind.
    const Case cases[] = {
        {"cut inside an entity", good.substr(0, x + 6), eTruncatedFile, L"ends"},
        {"cut after a group code", good.substr(0, x + 4), eTruncatedFile, L"ends after group code 10"},
        {"no EOF", good.substr(0, good.rfind("  0\nEOF")), eTruncatedFile, L"without EOF"},
        {"a group code that is not a number", good.substr(0, x) + "1x\n" + good.substr(x + 4), eDxfSyntaxError,
         L"group code was expected"},
        {"a coordinate that is not a number", good.substr(0, x + 4) + "abc\n" + good.substr(good.find('\n', x + 4) + 1),
         eDxfSyntaxError, L"number was expected"},
        {"empty", "", eTruncatedFile, L"empty"},
        {"binary", "AutoCAD Binary DXF\r\n\x1a", eFileReadError, L"binary"},
        {"not DXF at all", "hello\nworld\n", eDxfSyntaxError, L"group code"},
        {"a table without ENDTAB", good.substr(0, good.find("ENDTAB") - 4) + "  0\nENDSEC\n  0\nEOF\n", eDxfSyntaxError,
         L"ENDTAB"},
    };
    for (const Case& c : cases) {
        std::string path = tempPath("broken.dxf");
        vaelmor::testing::writeFile(path, c.text);
        // A new database for each case, holding one circle, so that leftovers of one failed
        // reading can't blur the next.
        OdDbDatabasePtr db = newDatabase();
        OdDbObjectId kept = addToModelSpace(db, OdDbCircle::createObject());
        // Counted after the circle is in, so this is the number the failed reading must leave.
        OdUInt32 before = db->numObjects();
        // EXPECT_THROW would show only that something was thrown; the catch also looks at the code
        // and the words of the error.
        try {
            db->readFile(windowsPath(path));
            ADD_FAILURE() << c.what << ": read without error";
        } catch (const OdError& e) {
            EXPECT_EQ(e.code(), c.code) << c.what << ": " << e.what();
            // OdString's find gives -1 when there is no match, not std::string's npos.
            EXPECT_NE(e.description().find(c.says), -1) << c.what << ": " << e.what();
            // Only syntax errors are held to naming a line; a truncated or binary file need not.
            if (c.code == eDxfSyntaxError) {
                EXPECT_NE(e.description().find(L"line "), -1) << c.what << ": " << e.what();
            }
        }
        // Nothing of the broken file got in.
        EXPECT_EQ(db->numObjects(), before) << c.what;
        EXPECT_TRUE(kept.isValid()) << c.what;
        EXPECT_EQ(OdDbBlockTableRecordPtr(db->getModelSpaceId().safeOpenObject())->numEntities(), 1u) << c.what;
    }
    EXPECT_THROW(odDbDefaultAppServices()->readFile(windowsPath(goodPath + ".missing")), OdError);
}

TEST(DxfRead, IntegersPastTheirGroupsSizeAreTakenAsTheEndOfTheRangeAndSaidSo) {
    // A line of release 12 with its colour (16 bits) and an XData integer
    // (32 bits); a layer's colour, whose sign says the layer is off.
    auto line = [](const std::string& colour, const std::string& xdataInteger) {
        // The numbers go in as text, so that a case can hold values no 32-bit integer could, such
        // as 99999999999.
        return "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 62\n" + colour +
               "\n 10\n0.0\n 20\n0.0\n 11\n100.0\n 21\n50.0\n1001\nACAD\n1071\n" + xdataInteger +
               "\n  0\nENDSEC\n  0\nEOF\n";
    };
    auto layer = [](const std::string& colour) {
        return "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n 70\n1\n  0\nLAYER\n  2\nPOWER\n 70\n0\n 62\n" +
               colour + "\n  6\nCONTINUOUS\n  0\nENDTAB\n  0\nENDSEC\n  0\nEOF\n";
    };
    struct Case {
        std::string text;
        const wchar_t* says;  // the warning; null: none
        int colour;           // the line's colour index, or the layer's
        bool off;             // the layer is off
        OdInt32 integer;      // the line's XData integer
    };
    // An integer out of range is moved to the nearer end, and that end is then read as usual. For
    // a line, 32767 and -32768 are no colour index, so the colour becomes 256, by layer. For a
    // layer the index becomes 7 and the sign still counts: -2147483648 becomes -32768 and the
    // layer is off, whereas its low 16 bits alone are 0 and would lose the sign. Group 1071 also
    // takes unsigned values: 4294967295 is stored as -1, and 4294967296 is moved to it.
    const Case cases[] = {
        {line("-2147483648", "1"),
         L"group code 62 holds a 16-bit integer, from -32768 to 32767, not -2147483648; it was taken as -32768",
         256, false, 1},
        {line("2147483648", "1"), L"not 2147483648; it was taken as 32767", 256, false, 1},
        {line("32768", "1"), L"not 32768; it was taken as 32767", 256, false, 1},
        {line("-32769", "1"), L"not -32769; it was taken as -32768", 256, false, 1},
        {line("99999999999", "1"), L"not 99999999999", 256, false, 1},
        {line("3", "4294967296"), L"group code 1071 holds a 32-bit integer, from -2147483648 to 4294967295", 3, false, -1},
        {line("3", "-2147483649"), L"not -2147483649; it was taken as -2147483648", 3, false, INT32_MIN},
        {layer("-2147483648"), L"group code 62 holds a 16-bit integer", 7, true, 0},
        {layer("2147483648"), L"not 2147483648", 7, false, 0},
        // The ends of the range are values.
        {line("32767", "4294967295"), nullptr, 256, false, -1},
        {line("-32768", "-2147483648"), nullptr, 256, false, INT32_MIN},
        {line("-5", "7"), nullptr, 5, false, 7},
    };
    for (const Case& c : cases) {
        std::string path = tempPath("range.dxf");
        vaelmor::testing::writeFile(path, c.text);
        OdDbDatabasePtr db;
        try {
            db = odDbDefaultAppServices()->readFile(windowsPath(path));
        } catch (const OdError& e) {
            // A number out of range must give a warning, not an error, so any throw fails the
            // case; the rest of the cases still run.
            ADD_FAILURE() << c.text << ": " << e.what();
            continue;
        }
        if (c.says) {
            ASSERT_EQ(db->readWarnings().size(), 1u) << c.text;
            EXPECT_NE(db->readWarnings()[0].find(c.says), -1) << utf8(db->readWarnings()[0]);
            // Position 0: the warning has to begin with the line it speaks of.
            EXPECT_EQ(db->readWarnings()[0].find(L"line "), 0) << utf8(db->readWarnings()[0]);
        } else {
            EXPECT_TRUE(db->readWarnings().isEmpty()) << c.text;
        }
        // The word LAYER appears only in the texts made by the layer lambda, so it tells which
        // fields of the case apply: colour and off for a layer, colour and integer for a line.
        if (c.text.find("LAYER") != std::string::npos) {
            OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject();
            OdDbLayerTableRecordPtr power = layers->getAt(OdString(L"POWER"), OdDb::kForRead);
            ASSERT_FALSE(power.isNull()) << c.text;
            EXPECT_EQ(power->colorIndex(), c.colour) << c.text;
            EXPECT_EQ(power->isOff(), c.off) << c.text;
            continue;
        }
        OdDbEntityPtr e = firstOfKind(db, OdDbLine::desc());
        ASSERT_FALSE(e.isNull()) << c.text;
        EXPECT_EQ(e->colorIndex(), c.colour) << c.text;
        OdResBufPtr xdata = e->xData(OdString(L"ACAD"));
        ASSERT_FALSE(xdata.isNull()) << c.text;
        ASSERT_FALSE(xdata->next().isNull()) << c.text;
        EXPECT_EQ(xdata->next()->getInt32(), c.integer) << c.text;
    }
}

TEST(DxfRead, DamagedCountsAndEntriesAreNotTakenAtTheirWord) {
    OdDbDatabasePtr source = newDatabase();
    OdDbLinetypeTablePtr lts = source->getLinetypeTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLinetypeTableRecordPtr dashed = OdDbLinetypeTableRecord::createObject();
    dashed->setName(OdString(L"DASHED"));
    dashed->setNumDashes(2);
    dashed->setDashLengthAt(0, 5.0);
    dashed->setDashLengthAt(1, -2.5);
    lts->add(dashed);
    // The table was opened for write; both pointers are let go so that they hold nothing open when
    // the drawing is saved.
    lts.release();
    dashed.release();
    std::string goodPath = tempPath("good.dxf");
    source->writeFile(windowsPath(goodPath));
    std::string good = vaelmor::testing::readFile(goodPath);

    // A dash count past any memory, and the group dictionary's entry
    // pointing at the record of layer "0".
    std::string damaged = good;
    size_t count = damaged.find(" 73\n2\n");
    ASSERT_NE(count, std::string::npos);
    // Six characters are the whole group, code and value with both line ends, so the lines after
    // it keep their places.
    damaged.replace(count, 6, " 73\n2147483647\n");
    std::string entry = "ACAD_GROUP\n350\n";
    size_t at = damaged.find(entry);
    ASSERT_NE(at, std::string::npos);
    // Moves from the entry's name, past the group code 350, to the handle itself. The handle is
    // replaced up to its line end, since the two handles may differ in length.
    at += entry.size();
    OdString layerZero = source->getLayerZeroId().getHandle().ascii();
    damaged.replace(at, damaged.find('\n', at) - at, utf8(layerZero));
    std::string path = tempPath("damaged.dxf");
    vaelmor::testing::writeFile(path, damaged);

    OdDbDatabasePtr db = odDbDefaultAppServices()->readFile(windowsPath(path));
    // The count, a group of 16 bits, is said to be past its range.
    ASSERT_EQ(db->readWarnings().size(), 2u);
    // The warnings come in the order of the file: the linetype table stands before the
    // dictionaries.
    EXPECT_NE(db->readWarnings()[0].find(L"group code 73 holds a 16-bit integer"), -1) << utf8(db->readWarnings()[0]);
    EXPECT_NE(db->readWarnings()[1].find(L"ACAD_GROUP"), -1) << utf8(db->readWarnings()[1]);
    OdDbLinetypeTablePtr back = db->getLinetypeTableId().safeOpenObject();
    OdDbLinetypeTableRecordPtr d = back->getAt(OdString(L"DASHED"), OdDb::kForRead);
    ASSERT_FALSE(d.isNull());
    // The count moved into range would still be 32767; the record has the two dashes whose lengths
    // are in the file.
    EXPECT_EQ(d->numDashes(), 2);
    // Layer "0" stays the layer table's; the drawing has a group dictionary of its own.
    OdDbObjectPtr zero = db->getLayerZeroId().safeOpenObject();
    EXPECT_EQ(zero->ownerId(), db->getLayerTableId());
    // With false the dictionary is only looked up, not made, so it must already be there once the
    // file has been read.
    OdDbObjectId groups = db->getGroupDictionaryId(false);
    ASSERT_FALSE(groups.isNull());
    EXPECT_FALSE(OdDbDictionary::cast(groups.safeOpenObject().get()).isNull());

    // Written again, the layer is in its table only, and the file audits.
    std::string again = tempPath("repaired.dxf");
    db->writeFile(windowsPath(again));
    std::string written = vaelmor::testing::readFile(again);
    // The layer table comes before the OBJECTS section, so a LAYER line after that word would mean
    // the layer had been written a second time, as a member of the dictionary.
    EXPECT_EQ(written.find("\nLAYER\n", written.find("OBJECTS")), std::string::npos);
    ODDB_EXPECT_AUDIT(again);
    // No warnings this time: neither the false count nor the wrong entry was carried into the new
    // file.
    EXPECT_TRUE(odDbDefaultAppServices()->readFile(windowsPath(again))->readWarnings().isEmpty());
}

// A caret and the character after it stand for the control character 64 below: J is 74, so ^J is
// 10, a line feed. A caret before a blank is the caret itself; before a small letter or at the end
// of the text it stays as it is. Carets are resolved before escapes: in ^\U+7CFB the caret takes
// the backslash (92 - 64 = 28, hex 1C), and U+7CFB is left as plain text.
TEST(DxfRead, TextsAreDecodedByTheFilesReleaseAndCodePage) {
    // Each text as a TEXT's string, a multiline text's two pieces and an
    // XData string: carets ("^J"), the escapes of files before release
    // 2007 ("\U+XXXX", "\M+nXXXX"), GBK and other code pages, and bytes
    // that are not UTF-8 in a UTF-8 file (taken in code page 1252).
    struct Case {
        // The release chooses the decoding: AC1021 is read as UTF-8 even though its header names
        // ANSI_1252, while AC1015 and AC1009 go by the code page named.
        const char* version;
        const char* codePage;
        std::string bytes;
        const wchar_t* text;
    };
    // An escape with too few digits, or with digits that are not hexadecimal, stays in the text as
    // written. The UTF-8 character cut after two bytes comes back as two characters of code page
    // 1252, and a caret code behind it is still resolved. One literal is split before its A
    // because C++ would otherwise read the A as a further digit of \x85.
    const Case cases[] = {
        {"AC1021", "ANSI_1252", "AL-1", L"AL-1"},
        {"AC1021", "ANSI_1252", "\xE7\x85\xA7\xE6\x98\x8E", L"照明"},
        {"AC1021", "ANSI_1252", "a^Jb", L"a\nb"},
        {"AC1021", "ANSI_1252", "x^ y", L"x^y"},
        {"AC1021", "ANSI_1252", "end^", L"end^"},
        {"AC1021", "ANSI_1252", "^a", L"^a"},
        {"AC1021", "ANSI_1252", "\xE7\x85\xA7^J\xE6\x98\x8E", L"照\n明"},
        {"AC1021", "ANSI_1252", "\\U+7CFB", L"\\U+7CFB"},  // no escapes since release 2007
        {"AC1021", "ANSI_1252", "\xE7\x85", L"\u00E7\u2026"},
        {"AC1021", "ANSI_1252", "\xE7\x85^J", L"\u00E7\u2026\n"},
        {"AC1021", "ANSI_1252", "\xE7\x85" "A", L"\u00E7\u2026" L"A"},
        {"AC1021", "ANSI_1252", "caf\xC3\xA9 \xF0\x9F\x92\xA1", L"caf\u00E9 \U0001F4A1"},
        {"AC1015", "ANSI_936", "\xD5\xD5\xC3\xF7", L"照明"},
        {"AC1015", "ANSI_936", "\xD5\xD5\xC3\xF7\\U+7CFB\\U+7EDF", L"照明系统"},
        {"AC1015", "ANSI_936", "\\U+7CF", L"\\U+7CF"},
        {"AC1015", "ANSI_936", "\\U+ZZZZ!", L"\\U+ZZZZ!"},
        {"AC1015", "ANSI_936", "\\M+5D5D5", L"照"},
        {"AC1015", "ANSI_936", "^J\\U+7CFB", L"\n系"},
        {"AC1015", "ANSI_936", "^\\U+7CFB", L"\x1C" L"U+7CFB"},  // the caret first
        {"AC1015", "ANSI_936", "plain", L"plain"},
        {"AC1009", "ANSI_1252", "caf\xE9", L"caf\u00E9"},
    };
    for (const Case& c : cases) {
        std::string dxf = std::string("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\n") + c.version +
                          "\n  9\n$DWGCODEPAGE\n  3\n" + c.codePage + "\n  0\nENDSEC\n"
                          "  0\nSECTION\n  2\nENTITIES\n"
                          "  0\nTEXT\n  8\n0\n 10\n0.0\n 20\n0.0\n 40\n1.0\n  1\n" + c.bytes +
                          "\n1001\nACAD\n1000\n" + c.bytes + "\n"
                          "  0\nMTEXT\n  8\n0\n 10\n0.0\n 20\n0.0\n 40\n1.0\n  3\n" + c.bytes + "\n  1\n" + c.bytes +
                          "\n  0\nENDSEC\n  0\nEOF\n";
        std::string path = tempPath("texts.dxf");
        vaelmor::testing::writeFile(path, dxf);
        OdDbDatabasePtr db = odDbDefaultAppServices()->readFile(windowsPath(path));
        std::string trace = std::string(c.version) + " " + utf8(OdString(c.text));
        OdDbTextPtr t = firstOfKind(db, OdDbText::desc());
        ASSERT_FALSE(t.isNull()) << trace;
        EXPECT_EQ(t->textString(), OdString(c.text)) << trace;
        OdResBufPtr x = t->xData(OdString(L"ACAD"));
        ASSERT_FALSE(x.isNull()) << trace;
        ASSERT_FALSE(x->next().isNull()) << trace;
        EXPECT_EQ(x->next()->getString(), OdString(c.text)) << trace;
        OdDbMTextPtr m = firstOfKind(db, OdDbMText::desc());
        ASSERT_FALSE(m.isNull()) << trace;
        // Group 3 holds the earlier piece of a multiline text and group 1 the last, so the string
        // comes back twice in a row. contents() keeps the formatting codes that text() resolves,
        // so a backslash that should stay can be compared as it is.
        EXPECT_EQ(m->contents(), OdString(c.text) + OdString(c.text)) << trace;
    }
}
