// OdDbHostAppServices: the services through which the drawing library
// creates and reads databases and finds files (linetype files, fonts). The
// host can derive its own (to search its support folders) and set it as
// the default.
#pragma once

#include "DbDatabase.h"

class OdDbHostAppServices : public OdRxObject {
public:
    enum FindFileHint { kDefault = 0, kFontFile = 1, kCompiledShapeFile = 2, kTrueTypeFontFile = 3,
                        kEmbeddedImageFile = 4, kXRefDrawing = 5, kPatternFile = 6, kLinetypeFile = 7 };

    // A new database, with the default contents (tables, layer "0",
    // model space, the standard styles) or without (to be read into).
    virtual OdDbDatabasePtr createDatabase(bool defaultContents = true,
                                           OdDb::MeasurementValue measurement = OdDb::kMetric);
    // Reads a drawing. Raises OdError when the file cannot be read (see
    // OdDbDatabase::readFile).
    virtual OdDbDatabasePtr readFile(const OdString& fileName, bool allowCPConversion = false,
                                     bool partialLoad = false,
                                     Oda::FileShareMode shareMode = Oda::kShareDenyNo,
                                     const OdString& password = OdString::kEmpty);
    // The full (Windows) path of a file, or "" when it cannot be found: the
    // name as given, then beside the drawing, then in the search folders.
    virtual OdString findFile(const OdString& fileName, OdDbDatabase* db = nullptr, FindFileHint hint = kDefault);
    // Folders (Windows paths) searched by findFile.
    void setSearchPaths(const OdArray<OdString>& folders) { m_searchPaths = folders; }
    const OdArray<OdString>& searchPaths() const { return m_searchPaths; }

private:
    OdArray<OdString> m_searchPaths;
};
typedef OdSmartPtr<OdDbHostAppServices> OdDbHostAppServicesPtr;

// The services used by databases created without services of their own.
OdDbHostAppServices* odDbDefaultAppServices();
void odDbSetDefaultAppServices(OdDbHostAppServices* services);
