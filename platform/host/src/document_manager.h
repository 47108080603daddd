// The host's documents: one drawing open at a time, with the file it came
// from, behind odreGetDatabase and odreGetDocManager. Opening, creating and
// saving go through here, and so does everything the host keeps about the
// drawing in hand (selection sets, drag previews, temporary vectors, the
// view), which is dropped when the drawing changes.
#pragma once

#include <string>

#include "DbDatabase.h"
#include "DbHostAppServices.h"
#include "odre.h"

namespace vaelmor::host {

class HostDocument : public OdApDocument {
public:
    OdDbDatabase* database() const override { return database_.get(); }
    const char* fileName() const override { return fileName_.c_str(); }

    OdDbDatabasePtr database_;  // the drawing
    std::string fileName_;      // Windows path (GBK) it was read from or saved to; "" for a new one
    long serial_ = 0;           // tells entity names of this drawing from those of earlier ones
    OdUInt64 savedChanges_ = 0; // the database's change count when it was read or last saved
};

class HostDocManager : public OdApDocManager {
public:
    static HostDocManager& instance();

    OdApDocument* curDocument() const override { return open_ ? const_cast<HostDocument*>(&document_) : nullptr; }
    int documentCount() const override { return open_ ? 1 : 0; }

    OdDbDatabase* database() const { return open_ ? document_.database() : nullptr; }
    const HostDocument* document() const { return open_ ? &document_ : nullptr; }
    long serial() const { return open_ ? document_.serial_ : 0; }

    // A new drawing in place of the current one.
    void newDrawing();
    // Reads a drawing (Windows path, GBK). On failure the current drawing
    // stays as it was and message says why.
    bool open(const std::string& windowsPath, std::string& message);
    // Writes the current drawing as DXF (a ".dwg" name is stored as
    // ".dxf"); the file on disk is replaced only once it is whole. The
    // document takes the name on success.
    bool save(const std::string& windowsPath, std::string& message);
    // Closes the drawing (CLOSE, the end of the session): no drawing is
    // open afterwards, until NEW or OPEN.
    void close();

    // True when the drawing has changed since it was read, made or saved.
    bool hasUnsavedChanges() const;
    // The file name the drawing goes by: its file's, or "Drawing1.dwg" for
    // a new one (GBK, no folder).
    std::string shownName() const;
    // Writes the drawing as it stands into a recovery file beside its file
    // (a new drawing's in the current folder), "NAME_recover.dxf", or
    // "NAME_recover (2).dxf" when that exists; the document keeps its name
    // and stays unsaved. The Linux path written, or "" with the reason.
    std::string keepRecoveryCopy(std::string& message);

private:
    void install(OdDbDatabasePtr database, const std::string& fileName);

    HostDocument document_;
    bool open_ = false;
    long nextSerial_ = 1;
};

// The application services of the host: the drawing library finds support
// files (linetype files, fonts) on the host's search path, as sds_findfile
// does.
class HostAppServices : public OdDbHostAppServices {
public:
    static HostAppServices& instance();
    void addRef() override {}
    void release() override {}
    // Puts the install tree's support folders on the search path (root: a
    // Linux folder with a final "/").
    void useInstallTree(const std::string& linuxRoot);
};

// Reads a drawing file (Windows path, GBK) apart from the documents, as
// OPEN reads one; null with the reason in message when it cannot be read.
OdDbDatabasePtr readDrawing(const std::string& windowsPath, std::string& message);

// What a typed file name means: a Linux path when it starts with "/",
// otherwise a Windows path (absolute or relative to the current folder).
std::string windowsPathOfTyped(const std::string& gbk);
std::string linuxPathOfTyped(const std::string& gbk);

}  // namespace vaelmor::host
