// KpEnt's explode in the host's drawing: a block reference goes and its
// pieces carry the XData of its definition's entities while the pieces of
// its attributes keep their own; entities that do not explode stay and
// are not counted; and a piece model space refuses, or an erase the host
// refuses, leaves the source with nothing added.
#include <gtest/gtest.h>

#include "DbAttribute.h"
#include "DbAttributeDefinition.h"
#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "DbHostAppServices.h"
#include "DbLine.h"
#include "DbText.h"
#include "KpEnt.h"
#include "KpEnt_fixture.h"
#include "KpGlb.h"
#include "KpXData.h"
#include "block_fixture.h"

using namespace kpenttest;
using namespace blocktest;

namespace {

CString xdataOf(OdDbObject* object, const char* application) {
    CString value;
    KpXData::GetEntXData(value, object, application);
    return value;
}

// A lamp reference: the definition holds a line (回路 N1), an attribute
// definition "编号" (标注 T) and a circle (回路 N2); the reference has the
// attribute "编号" = "L1" with XData of its own (照明系统 WL1), and an
// attribute "功率" that no definition has.
OdDbObjectId addLampReference(OdDbDatabase* db) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(2, 0, 0));
    KpXData::SetEntXData(line.get(), "回路", "N1");
    OdDbAttributeDefinitionPtr tagDefinition = OdDbAttributeDefinition::createObject();
    tagDefinition->setTag(KpGlb::TransToOdStr("编号"));
    tagDefinition->setHeight(1);
    KpXData::SetEntXData(tagDefinition.get(), "标注", "T");
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setRadius(1);
    KpXData::SetEntXData(circle.get(), "回路", "N2");
    OdDbObjectId lamp = addBlock(db, "灯具", {line.get(), tagDefinition.get(), circle.get()});

    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(lamp);
    reference->setPosition(OdGePoint3d(100, 0, 0));
    OdDbObjectId id = append(db, reference.get());
    struct Value {
        const char* tag;
        const char* text;
    };
    for (Value v : {Value{"编号", "L1"}, Value{"功率", "36W"}}) {
        OdDbAttributePtr attribute = OdDbAttribute::createObject();
        attribute->setTag(KpGlb::TransToOdStr(v.tag));
        attribute->setTextString(KpGlb::TransToOdStr(v.text));
        attribute->setHeight(1);
        if (CString(v.tag) == "编号") KpXData::SetEntXData(attribute.get(), "照明系统", "WL1");
        reference->appendAttribute(attribute.get());
    }
    return id;
}

int modelSpaceCount(OdDbDatabase* db) {
    OdDbBlockTableRecordPtr modelSpace = db->getModelSpaceId().openObject();
    return (int)modelSpace->numEntities();
}

}  // namespace

using Explode = HostDrawing;

TEST_F(Explode, AReferenceGoesAndItsPiecesCarryTheXDataOfWhatTheyCameFrom) {
    OdDbObjectId reference = addLampReference(db);
    OdDbObjectIdArray pieces;
    ASSERT_EQ(KpEnt::Explode(pieces, reference), eOk);
    EXPECT_TRUE(reference.isErased());
    ASSERT_EQ(pieces.size(), 4u);
    // The new ids come in the reverse order of the pieces: the attribute
    // without a definition, the circle, the attribute, the line.
    OdDbEntityPtr extra = OdDbEntity::cast(pieces[0].openObject().get());
    OdDbEntityPtr circle = OdDbEntity::cast(pieces[1].openObject().get());
    OdDbTextPtr number = OdDbText::cast(pieces[2].openObject().get());
    OdDbEntityPtr line = OdDbEntity::cast(pieces[3].openObject().get());
    ASSERT_TRUE(circle->isKindOf(OdDbCircle::desc()));
    ASSERT_TRUE(line->isKindOf(OdDbLine::desc()));
    ASSERT_FALSE(number.isNull());
    EXPECT_STREQ(KpGlb::TransToCStr(number->textString()), "L1");
    EXPECT_STREQ(xdataOf(line.get(), "回路"), "N1");
    EXPECT_STREQ(xdataOf(circle.get(), "回路"), "N2");
    // The attribute's piece is the attribute: its own XData, not the
    // definition's; the one with no definition takes nothing.
    EXPECT_STREQ(xdataOf(number.get(), "照明系统"), "WL1");
    EXPECT_FALSE(number->hasXData(KpGlb::TransToOdStr("标注")));
    EXPECT_FALSE(extra->hasXData());
}

TEST_F(Explode, WhatDoesNotExplodeStaysAndIsNotCounted) {
    OdDbObjectId line = addLine(db, OdGePoint3d(), OdGePoint3d(5, 0, 0));
    OdArray<OdRxObjectPtr> objects;
    EXPECT_EQ(KpEnt::Explode(objects, line), eOk);
    EXPECT_TRUE(objects.isEmpty());
    EXPECT_FALSE(line.isErased());

    OdDbObjectId reference = addLampReference(db);
    OdDbObjectIdArray ids;
    ids.append(line);
    ids.append(lostId());
    ids.append(reference);
    OdDbObjectIdArray pieces;
    EXPECT_EQ(KpEnt::Explode(pieces, ids), eOk);
    EXPECT_EQ(pieces.size(), 4u);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0], line);
    EXPECT_EQ(ids[1], lostId());
    EXPECT_FALSE(line.isErased());

    // Nothing exploded at all.
    EXPECT_EQ(KpEnt::Explode(pieces, ids), eNotFound);
    EXPECT_EQ(ids.size(), 2u);
    EXPECT_TRUE(pieces.isEmpty());
    EXPECT_EQ(KpEnt::Explode(objects, ids), eNotFound);
    OdDbObjectIdArray none;
    EXPECT_EQ(KpEnt::Explode(pieces, none), eNotFound);
    EXPECT_EQ(KpEnt::Explode(pieces, OdDbObjectId()), eNotFound);
    EXPECT_EQ(KpEnt::Explode(pieces, lostId()), eInvalidInput);
}

TEST_F(Explode, APieceModelSpaceRefusesLeavesTheReferenceAndAddsNothing) {
    OdDbObjectId reference = addLampReference(db);
    int before = modelSpaceCount(db);
    OdDbObjectIdArray pieces;
    {
        RefusingHost takesTwoPiecesOnly(1 << 0, 2);
        EXPECT_EQ(KpEnt::Explode(pieces, reference), eNullObjectPointer);
    }
    EXPECT_TRUE(pieces.isEmpty());
    EXPECT_FALSE(reference.isErased());
    EXPECT_EQ(modelSpaceCount(db), before);
}

TEST(ExplodeOwnDrawing, AnEraseTheHostRefusesLeavesTheReferenceAndGivesNoPieces) {
    OdDbDatabasePtr db = odDbDefaultAppServices()->createDatabase(true);
    OdDbObjectId reference = addLampReference(db.get());
    OdArray<OdRxObjectPtr> objects;
    {
        RefusingHost refusesErasing(1 << 2);
        EXPECT_NE(KpEnt::Explode(objects, reference), eOk);
    }
    EXPECT_TRUE(objects.isEmpty());
    EXPECT_FALSE(reference.isErased());

    // Taken by the host, the pieces are the caller's: in no drawing.
    ASSERT_EQ(KpEnt::Explode(objects, reference), eOk);
    EXPECT_TRUE(reference.isErased());
    ASSERT_EQ(objects.size(), 4u);
    OdDbEntityPtr line = OdDbEntity::cast(objects[0].get());
    EXPECT_FALSE(line->isDBRO());
    EXPECT_STREQ(xdataOf(line.get(), "回路"), "N1");
}
