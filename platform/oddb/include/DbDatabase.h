// OdDbDatabase: a drawing in memory. It owns every object of the drawing
// (reached through their ids), the symbol tables, model space, the named
// objects dictionary with the groups, and the header variables. Drawings
// are stored as DXF: a ".dwg" path names its ".dxf" file (the platform's
// path mapping). Written files are DXF release 2007 (AC1021, UTF-8) in
// millimetres; files of release 12 to 2018 are read.
//
// Reading and writing raise OdError on failure, with a result code and a
// message that names the file (and, for a malformed or truncated DXF, the
// line). A failed read leaves the database as it was before the call; a
// failed write leaves the file on disk as it was.
#pragma once

#include <memory>

#include "CmColor.h"
#include "DbObjectId.h"
#include "GePoint3d.h"
#include "GeMatrix3d.h"
#include "OdStreamBuf.h"
#include "ResBuf.h"
#include "RxObject.h"

class OdDbDatabase;
class OdDbAuditInfo;
class OdDbDatabaseImpl;
class OdDbHostAppServices;
class OdDbIdMapping;
typedef OdSmartPtr<OdDbDatabase> OdDbDatabasePtr;

class OdDbDatabase : public OdRxObject {
    ODRX_DECLARE_MEMBERS(OdDbDatabase);

public:
    // An empty database: no tables, no model space. Use
    // OdDbHostAppServices::createDatabase for a drawing to work in.
    OdDbDatabase();
    ~OdDbDatabase() override;
    OdDbDatabase(const OdDbDatabase&) = delete;
    OdDbDatabase& operator=(const OdDbDatabase&) = delete;

    OdDbHostAppServices* appServices() const;
    void setAppServices(OdDbHostAppServices* services);
    // Adds what a drawing always has (tables, layer "0", linetypes ByBlock,
    // ByLayer and Continuous, text style and dimension style "Standard",
    // application "ACAD", model and paper space with their layouts, the
    // group dictionary) where it is missing.
    void initialize(OdDb::MeasurementValue measurement = OdDb::kMetric);

    // --- Files
    void readFile(const OdString& fileName, bool partialLoad = false,
                  Oda::FileShareMode shareMode = Oda::kShareDenyNo, const OdString& password = OdString::kEmpty);
    // The same with an audit of what is read (not kept: the reader repairs
    // what it can and refuses what it cannot).
    void readFile(const OdString& fileName, bool partialLoad, OdDbAuditInfo* auditInfo,
                  Oda::FileShareMode shareMode = Oda::kShareDenyNo, const OdString& password = OdString::kEmpty) {
        (void)auditInfo;
        readFile(fileName, partialLoad, shareMode, password);
    }
    void readFile(OdStreamBuf* stream, bool partialLoad = false, const OdString& password = OdString::kEmpty);
    // Every save type and version writes DXF AC1021. Erased objects, and
    // objects of classes that modules registered (drag previews), are not
    // written.
    void writeFile(OdStreamBuf* stream, OdDb::SaveType fileType, OdDb::DwgVersion version,
                   bool saveThumbnailImage = false, int dxfPrecision = 16);
    void writeFile(const OdString& fileName, OdDb::SaveType fileType = OdDb::kDwg,
                   OdDb::DwgVersion version = OdDb::kDHL_CURRENT, bool saveThumbnailImage = false,
                   int dxfPrecision = 16);
    // The whole file is read at once, so there is no input to close.
    void closeInput() {}
    // The path the drawing was read from or last written to, as given.
    OdString getFilename() const;
    // What the last read passed over (objects of kinds this library does
    // not keep), one line each.
    const OdArray<OdString>& readWarnings() const;

    // --- Copying between drawings
    // A new drawing holding copies of the entities (and what they use),
    // with the base point as its insertion base.
    OdDbDatabasePtr wblock(const OdDbObjectIdArray& outObjIds, const OdGePoint3d& basePoint);
    // A new drawing whose model space holds a copy of a block definition.
    OdDbDatabasePtr wblock(OdDbObjectId blockId);
    // A copy of the whole drawing.
    OdDbDatabasePtr wblock();
    // Makes the source's model space a block definition of this drawing
    // (its origin the source's insertion base), with the definitions,
    // layers, linetypes, styles and applications it uses. A definition of
    // that name is redefined: its references show the new contents.
    OdDbObjectId insert(const OdString& destinationBlockName, OdDbDatabase* source,
                        bool preserveSourceDatabase = true);
    // The same for the source's block definition of that name
    // ("*Model_Space" names model space), nested definitions included.
    // The null id when the source has no such definition.
    OdDbObjectId insert(const OdString& sourceBlockName, const OdString& destinationBlockName,
                        OdDbDatabase* source, bool preserveSourceDatabase = true);
    // Copies the source's model space into this model space, transformed.
    void insert(const OdGeMatrix3d& xform, OdDbDatabase* source, bool preserveSourceDatabase = true);
    // Copies objects of this drawing into an owner of another drawing (a
    // block record, a dictionary), with what they depend on; records of
    // the same name in the target are kept (kDrcIgnore) or replaced.
    void wblockCloneObjects(const OdDbObjectIdArray& objectIds, OdDbObjectId ownerId, OdDbIdMapping& idMap,
                            OdDb::DuplicateRecordCloning drc, bool deferXlation = false);
    // Copies objects within this drawing into an owner.
    void deepCloneObjects(const OdDbObjectIdArray& objectIds, OdDbObjectId ownerId, OdDbIdMapping& idMap,
                          bool deferXlation = false);

    // Loads a linetype ("*" loads all) from a linetype file (".lin", GBK
    // or UTF-8 with a byte-order mark). eCantOpenFile when the file cannot
    // be read, eKeyNotFound when it lacks the linetype, eInvalidLineTypeFile
    // when the linetype's pattern cannot be read.
    OdResult loadLineTypeFile(const OdString& ltName, const OdString& fileName,
                              OdDb::DuplicateLinetypeLoading dlt = OdDb::kDltNotApplicable);

    // --- Tables and dictionaries
    OdDbObjectId getBlockTableId() const;
    OdDbObjectId getLayerTableId() const;
    OdDbObjectId getTextStyleTableId() const;
    OdDbObjectId getLinetypeTableId() const;
    OdDbObjectId getDimStyleTableId() const;
    OdDbObjectId getRegAppTableId() const;
    OdDbObjectId getUCSTableId() const;
    OdDbObjectId getViewTableId() const;
    OdDbObjectId getViewportTableId() const;
    OdDbObjectId getNamedObjectsDictionaryId() const;
    OdDbObjectId getGroupDictionaryId(bool createIfNotFound = true) const;
    OdDbObjectId getLayoutDictionaryId(bool createIfNotFound = true) const;
    // The multiline styles ("ACAD_MLINESTYLE"); made with "Standard" in it.
    OdDbObjectId getMLStyleDictionaryId(bool createIfNotFound = true) const;
    OdDbObjectId getModelSpaceId() const;
    OdDbObjectId getPaperSpaceId() const;
    OdDbObjectId getLayerZeroId() const;
    OdDbObjectId getLinetypeByLayerId() const;
    OdDbObjectId getLinetypeByBlockId() const;
    OdDbObjectId getLinetypeContinuousId() const;
    OdDbObjectId getTextStyleStandardId() const;
    OdDbObjectId getDimStyleStandardId() const;
    OdDbObjectId getRegAppAcadId() const;

    // Registers an application for XData; false when it is registered already.
    bool newRegApp(const OdString& appName);

    // The object of a handle (null id when there is none).
    OdDbObjectId getOdDbObjectId(const OdDbHandle& handle, bool createIfNotFound = false,
                                 OdUInt32 xRefId = 0) const;
    OdDbHandle handseed() const;
    // The number of objects in memory (erased ones included).
    OdUInt32 numObjects() const;
    // How many changes the database has seen since it was made: an object
    // added, opened for a change or erased, a header variable set. The
    // host compares it with its value when the drawing was read or saved
    // (its DBMOD), to know whether there is unsaved work.
    OdUInt64 changeCount() const;

    // --- Header variables
    OdDbObjectId getCLAYER() const;
    void setCLAYER(OdDbObjectId layerId);
    OdDbObjectId getTEXTSTYLE() const;
    void setTEXTSTYLE(OdDbObjectId styleId);
    OdDbObjectId getCELTYPE() const;
    void setCELTYPE(OdDbObjectId linetypeId);
    OdDbObjectId getDIMSTYLE() const;
    void setDIMSTYLE(OdDbObjectId styleId);
    OdCmColor getCECOLOR() const;
    void setCECOLOR(const OdCmColor& color);
    double getCELTSCALE() const;
    void setCELTSCALE(double scale);
    OdDb::LineWeight getCELWEIGHT() const;
    void setCELWEIGHT(OdDb::LineWeight weight);
    double getLTSCALE() const;
    void setLTSCALE(double scale);
    double getTEXTSIZE() const;
    void setTEXTSIZE(double size);
    OdGePoint3d getINSBASE() const;
    void setINSBASE(const OdGePoint3d& base);
    OdGePoint3d getEXTMIN() const;
    OdGePoint3d getEXTMAX() const;
    // Recomputes EXTMIN and EXTMAX from model space; not exact, a turned
    // block reference counts with the box of its definition's box.
    OdResult updateExt(bool exact = false);
    OdInt16 getINSUNITS() const;
    void setINSUNITS(OdInt16 units);
    OdDb::MeasurementValue getMEASUREMENT() const;
    void setMEASUREMENT(OdDb::MeasurementValue value);
    OdInt16 getPDMODE() const;
    void setPDMODE(OdInt16 mode);
    double getPDSIZE() const;
    void setPDSIZE(double size);
    bool getMIRRTEXT() const;
    void setMIRRTEXT(bool mirror);
    OdGePoint3d getUCSORG() const;
    OdGeVector3d getUCSXDIR() const;
    OdGeVector3d getUCSYDIR() const;
    void setUCS(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis);
    // Any header variable by name ("LUNITS", "$LUNITS"): a list of groups
    // as the DXF header holds it, null when the drawing has no such variable.
    OdResBufPtr getSysVar(const OdString& name) const;
    void setSysVar(const OdString& name, const OdResBuf* value);

    // The library's own state.
    OdDbDatabaseImpl* impl() const { return m_impl.get(); }

private:
    std::unique_ptr<OdDbDatabaseImpl> m_impl;
};
