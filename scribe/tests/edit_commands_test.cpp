// The commands between the text window and the drawing's texts, driven as
// an engineer types and clicks: QMX_HZ_PICK reading picked texts in
// reading order, QMX_HZ_EDIT and QMX_HZ_EDITOK (确定) rewriting a group of
// lines, a multi-line text handed to the host's MTEDIT, QMX_HZ_REPLACE on
// one-line and multi-line texts (a locked layer locked again), and
// QMX_HZ_TEST; the drawing read back as a DXF client reads it.
#include "scribe_fixture.h"

#include "DbBlockTableRecord.h"
#include "DbGroup.h"
#include "DbLayerTable.h"
#include "DbLayerTableRecord.h"
#include "DbMText.h"
#include "DbText.h"
#include "KpGlb.h"
#include "odre.h"
#include "scribe/dialogs/TextWindowDlg.h"
#include "scribe/drawing/EntityServices.h"
#include "scribe/drawing/Groups.h"
#include "scribe/module/TextModule.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;

namespace {

// Fixture that opens the text window before each test and keeps a pointer to it. The tests send
// scripts of commands, picks and window actions through run(), then compare the window's members,
// the printed messages and the database with what the script should have left.
class EditCommands : public TextCommandTest {
protected:
    void SetUp() override {
        TextCommandTest::SetUp();
        ASSERT_TRUE(run("QMX_HZ_WB\n@window 2750\n")) << console();
        window = TextModule().textWindow;
        ASSERT_NE(window, nullptr);
    }
    // The editor control and m_text are set together, so a command sees the same string whichever
    // of the two it reads.
    void setWindowText(const char* text) {
        window->m_editor.SetWindowText(text);
        window->m_text = text;
    }
    CString editorText() const {
        CString text;
        window->m_editor.GetWindowText(text);
        return text;
    }
    static OdDbObjectIdArray idsOf(std::initializer_list<OdDbObjectId> ids) {
        OdDbObjectIdArray out;
        for (const OdDbObjectId& id : ids) out.append(id);
        return out;
    }
    // Three lines a row spacing of 5 apart, in one group.
    OdDbObjectIdArray threeLines() {
        // Returned from the top down with baselines at y = 0, -5 and -10, so index 1 is L2.
        OdDbObjectIdArray lines =
            idsOf({addText("L1", OdGePoint3d(0, 0, 0)), addText("L2", OdGePoint3d(0, -5, 0)),
                   addText("L3", OdGePoint3d(0, -10, 0))});
        CreateAnonymousGroup(lines);
        return lines;
    }
    // The smart pointers hold the texts open for reading while the vector lives, so call this
    // after the command that rewrites them.
    std::vector<OdDbTextPtr> liveTexts() const {
        std::vector<OdDbTextPtr> out;
        for (const OdDbObjectId& id : texts()) out.push_back(id.safeOpenObject());
        return out;
    }
    static std::string stringOf(const OdDbText* t) { return KpGlb::TransToCStr(t->textString()).GetString(); }
    TextWindowDlg* window = nullptr;
};

}  // namespace

TEST_F(EditCommands, PickedTextsComeInReadingOrder) {
    // A and B have the baseline y = 10 and C has y = 0, so the sort has to go by y from the top
    // first and by x within a line.
    addText("A", OdGePoint3d(0, 10, 0));
    addText("B", OdGePoint3d(5, 10, 0));
    addText("C", OdGePoint3d(0, 0, 0));
    // Picked C, B, A: A and B share a line and join, C starts the next.
    ASSERT_TRUE(run("QMX_HZ_PICK\n0.8,1\n5.8,11\n0.8,11\n\n")) << console();
    EXPECT_EQ(editorText(), CString("AB\r\nC"));
    EXPECT_EQ(window->m_text, CString("AB\r\nC")) << "the member follows the editor";
    // A multi-line text gives its paragraphs as lines, at the caret.
    window->m_editor.SetWindowText("");
    // A multi-line text hangs below its insertion point, so it is picked at y = 49, while the
    // one-line texts are picked above their baselines.
    addMText("one\\Ptwo", OdGePoint3d(50, 50, 0));
    ASSERT_TRUE(run("QMX_HZ_PICK\n50.5,49\n\n")) << console();
    EXPECT_EQ(editorText(), CString("one\r\ntwo"));
}

TEST_F(EditCommands, EditLoadsTheGroupAndEditOkWritesItsLinesBack) {
    const OdDbObjectIdArray old = threeLines();
    // The pick at y = -4 is one unit above the baseline of L2, the middle line; the whole group
    // loads although one line was picked.
    ASSERT_TRUE(run("QMX_HZ_EDIT\n0.8,-4\nESC\n")) << console();
    EXPECT_EQ(editorText(), CString("L1\r\nL2\r\nL3"));
    // The id kept is that of the line picked, not of the group's first line. QMX_HZ_EDITOK has to
    // work back from it to the group and its top line.
    EXPECT_EQ(window->m_editedText, old[1]);
    // Five lines with the second one empty, which leaves four to write; the blank in front of c
    // has to survive.
    setWindowText("a\r\n\r\nb\r\n c\r\nd");
    ASSERT_TRUE(run("QMX_HZ_EDITOK\nESC\n")) << console();
    for (const OdDbObjectId& id : old) EXPECT_TRUE(id.isErased());
    const std::vector<OdDbTextPtr> now = liveTexts();
    ASSERT_EQ(now.size(), 4u);
    const char* expected[] = {"a", "b", " c", "d"};
    // Line i lies at y = -5 * i, so d comes to -15, one row below where the old group ended.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(stringOf(now[i].get()), expected[i]) << "blank lines dropped, the others as they are";
        EXPECT_NEAR(now[i]->position().y, -5.0 * (double)i, 1e-9) << "from the first line down, 5 apart";
        EXPECT_NEAR(now[i]->position().x, 0.0, 1e-9);
    }
    ASSERT_EQ(groups().size(), 1u) << "the old group erased, one new";
    EXPECT_EQ(groups()[0].size(), 4u);
    // The edit starts again, in its edit form with no text picked yet.
    EXPECT_TRUE(window->m_editedText.isNull());
    EXPECT_GT(console().rfind(vaelmor::gbkToUtf8("请点取需要编辑的文字")), console().find("QMX_HZ_EDITOK"));
    // Nine items mark the normal toolbar; the edit form has eleven, as the multi-line test below
    // checks.
    EXPECT_EQ(window->m_toolBar.GetCount(), 9) << "ended by Escape, the normal toolbar";
}

TEST_F(EditCommands, ATextLoadedFromADrawingSinceReplacedIsNoTextToWrite) {
    // Picked for editing, then the drawing replaced by a new one: the text
    // is gone with its drawing, and 确定 asks for a text to be picked.
    threeLines();
    ASSERT_TRUE(run("QMX_HZ_EDIT\n0.8,-4\nESC\nNEW\n")) << console();
    // The id is not null, so a null test alone would let the command go on; isValid is what tells
    // that its drawing is gone.
    ASSERT_FALSE(window->m_editedText.isNull());
    EXPECT_FALSE(window->m_editedText.isValid()) << "an id of the drawing replaced";
    // The fixture's db was taken from the replaced drawing and has to be fetched again before the
    // new one is read.
    db = odreGetDatabase();
    setWindowText("改过的");
    clearPrinted();
    ASSERT_TRUE(run("QMX_HZ_EDITOK\nESC\n")) << console();
    EXPECT_TRUE(printedText("请先选择需要替换的文本."));
    EXPECT_TRUE(window->m_editedText.isNull());
    EXPECT_TRUE(texts().empty()) << "nothing written into the new drawing";
}

TEST_F(EditCommands, OkInTheWindowEndsThePickAndWritesOneLineWithoutGroup) {
    const OdDbObjectIdArray old = threeLines();
    // The pick at y = -9 hits L3, the bottom line, yet X1 has to land at y = 0. The @set and
    // @click lines act on the window while the command is still waiting for input.
    ASSERT_TRUE(run("QMX_HZ_EDIT\n0.8,-9\n@set 1017 X1\n@click 确定\nESC\n")) << console();
    const std::vector<OdDbTextPtr> now = liveTexts();
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(stringOf(now[0].get()), "X1");
    EXPECT_NEAR(now[0]->position().y, 0.0, 1e-9) << "written at the group's first line";
    EXPECT_TRUE(groups().empty());
    for (const OdDbObjectId& id : old) EXPECT_TRUE(id.isErased());
}

TEST_F(EditCommands, EditOkRefusesWhatCannotBeWritten) {
    clearPrinted();
    ASSERT_TRUE(run("QMX_HZ_EDITOK\n")) << console();
    EXPECT_TRUE(printedText("请先选择需要替换的文本."));
    const OdDbObjectId lone = addText("keep", OdGePoint3d(0, 0, 0));
    window->m_editedText = lone;
    setWindowText(" \r\n\r\n ");
    ASSERT_TRUE(run("QMX_HZ_EDITOK\n")) << console();
    // The check for blank text has to come before the old text is erased, or a refusal would lose
    // it.
    EXPECT_FALSE(lone.isErased()) << "nothing to write: the old text stays";
    EXPECT_TRUE(printedText("没有内容，不能写"));
    window->DestroyWindow();
    clearPrinted();
    ASSERT_TRUE(run("QMX_HZ_EDITOK\n")) << console();
    EXPECT_TRUE(printedText("对话框已经关闭,命令被取消."));
}

TEST_F(EditCommands, AMultilineTextGoesToTheHostsEditor) {
    const OdDbObjectId note = addMText("old", OdGePoint3d(0, 0, 0));
    // The third script line answers the host's editor and becomes the new contents, paragraph code
    // included.
    ASSERT_TRUE(run("QMX_HZ_EDIT\n0.5,-1\n新的\\P内容\n")) << console();
    EXPECT_TRUE(note.isErased());
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    OdDbObjectId last;
    // Walks to the end because new entities are appended last, which makes the last one the text
    // that took the note's place.
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) last = it->objectId();
    OdDbMTextPtr copy = OdDbMText::cast(last.safeOpenObject().get());
    ASSERT_FALSE(copy.isNull());
    EXPECT_EQ(KpGlb::TransToCStr(copy->contents()), CString("新的\\P内容"));
    EXPECT_EQ(window->m_toolBar.GetCount(), 11) << "the window stays in its edit form";
    EXPECT_TRUE(window->m_editedText.isNull());
}

TEST_F(EditCommands, ReplacePutsTheWindowsTextIntoPickedTexts) {
    const OdDbObjectId note = addMText("old", OdGePoint3d(50, 0, 0));
    OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr lockedLayer = OdDbLayerTableRecord::createObject();
    lockedLayer->setName(OdString(L"LOCKED"));
    lockedLayer->setIsLocked(true);
    const OdDbObjectId layer = layers->add(lockedLayer);
    layers.release();
    const OdDbObjectId label = addText("N1", OdGePoint3d(0, 0, 0));
    // The text is created first and then moved to the locked layer, so the commands below meet a
    // text they cannot simply open and change.
    OdDbEntityPtr(label.safeOpenObject(OdDb::kForWrite))->setLayer(layer);
    setWindowText("x\r\ny");
    ASSERT_TRUE(run("QMX_HZ_REPLACE\n50.5,-1\nESC\n")) << console();
    EXPECT_EQ(KpGlb::TransToCStr(OdDbMTextPtr(note.safeOpenObject())->contents()), CString("x\\Py"));
    setWindowText("N2");
    ASSERT_TRUE(run("QMX_HZ_REPLACE\n0.8,1\nESC\n")) << console();
    // Read through the old id: a single line is written into the text itself, without a copy.
    EXPECT_EQ(stringOf(OdDbTextPtr(label.safeOpenObject()).get()), "N2");
    EXPECT_TRUE(OdDbLayerTableRecordPtr(layer.safeOpenObject())->isLocked());
    // Lines into a lone text: copies of it the default row spacing apart, grouped.
    setWindowText("P1\r\nP2");
    ASSERT_TRUE(run("QMX_HZ_REPLACE\n0.8,1\nESC\n")) << console();
    // Two lines do not fit one text, so the lone text is erased and new texts take its place, the
    // second a row of 5 lower.
    EXPECT_TRUE(label.isErased());
    const std::vector<OdDbTextPtr> now = liveTexts();
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(stringOf(now[1].get()), "P2");
    EXPECT_NEAR(now[1]->position().y, -5.0, 1e-9);
    EXPECT_EQ(now[1]->layerId(), layer) << "the copies keep the text's layer";
    EXPECT_EQ(groups().size(), 1u);
    // A blank window text writes nothing.
    setWindowText("  ");
    clearPrinted();
    ASSERT_TRUE(run("QMX_HZ_REPLACE\n0.8,1\n")) << console();
    EXPECT_TRUE(printedText("没有内容，不能写"));
}

TEST_F(EditCommands, TheTestCommandErasesOneLineTextsCrossingAWindow) {
    const OdDbObjectId text = addText("T", OdGePoint3d(0, 0, 0));
    const OdDbObjectId note = addMText("M", OdGePoint3d(3, 0, 0));
    // The line runs from x = 0 to 10 and crosses the right edge of the window at x = 5. M starts
    // inside the window like T, so the class of an entity decides what is erased, not its place.
    const OdDbObjectId line = addLine(OdGePoint3d(0, 1, 0), OdGePoint3d(10, 1, 0));
    const OdDbObjectId far = addText("far", OdGePoint3d(100, 0, 0));
    ASSERT_TRUE(run("QMX_HZ_TEST\n-1,-1\n5,2\n")) << console();
    EXPECT_TRUE(printedText("input1"));
    EXPECT_TRUE(text.isErased());
    EXPECT_FALSE(note.isErased());
    EXPECT_FALSE(line.isErased());
    EXPECT_FALSE(far.isErased());
    EXPECT_EQ(EraseEntityById(OdDbObjectId()), 0);
    EXPECT_EQ(EraseEntityById(text), 0) << "already erased";
}

TEST_F(EditCommands, TheRewrittenDrawingReadsBackInADxfClient) {
    threeLines();
    ASSERT_TRUE(run("QMX_HZ_EDIT\n0.8,-4\nESC\n")) << console();
    // Three lines become four, so a count of 4 in the file read back rules out both a leftover
    // line and a lost one.
    setWindowText("照明配电箱\r\nAL1\r\n嵌墙安装\r\n底边距地1.5m");
    const std::string dxf = outputDir + "edited-texts.dxf";
    ASSERT_TRUE(run("QMX_HZ_EDITOK\nESC\nZOOM E\nSAVEAS " + dxf + "\nPNG " + outputDir + "edited-texts.png\n"))
        << console();
    OdDbDatabasePtr back = readBack(dxf);
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(countTexts(back), 4) << "the old lines are gone";
    expectAuditPasses(dxf);
    printf("the rewritten texts: %sedited-texts.png\n", outputDir.c_str());
}
