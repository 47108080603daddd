// LsSchemePictureHost: what the hand-draw command needs of the design
// dialog when the drawing box is a typical scheme's picture (its save flag
// set): the dialog's in-memory scheme library drawing, into which the
// picture block is drawn, the refresh of the scheme gallery once the
// library file has been written, and the word that the picture is saved or
// could not be. The design dialog derives from it beside
// CDialog; the command finds it through the module's dialog pointer.
#pragma once

#include <afx.h>

class OdDbDatabase;

class LsSchemePictureHost {
public:
    virtual ~LsSchemePictureHost() = default;

    // The scheme library drawing of the current mode as the dialog holds it
    // (its m_pSchemeLibDb); null when it has none.
    virtual OdDbDatabase* SchemeLibraryDatabase() = 0;
    // The library has been written with the scheme's block: show the
    // gallery's blocks again (RefreshSchemeGallery) and select and repaint
    // the one of that name in gallery 1056.
    virtual void ShowSchemePicture(const CString& schemeName) = 0;
    // The save of the scheme is complete: its picture is drawn into the
    // library and the library written, after ShowSchemePicture.
    virtual void SchemePictureSaved(const CString& /*schemeName*/) {}
    // The picture could not be made: the library's layers could not be
    // unlocked, the drawing failed (the half-drawn block is then gone from
    // the library) or the library file could not be written.
    virtual void SchemePictureFailed(const CString& /*schemeName*/) {}
};
