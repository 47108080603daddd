// The objects of the "Word.Application" stand-in. The application holds the
// open documents, each with its selection; every other object is a view
// (a range of the story, a paragraph, a table, a picture) that keeps the
// application alive and checks that its document is still open.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "office_common.h"
#include "vaelmor/office/document.h"

namespace vaelmor::office::word {

inline constexpr HRESULT kWordError = (HRESULT)0x800A1066;  // "the command failed"

[[noreturn]] void raiseWordError(std::wstring description);

struct OpenDocument {
    Document doc;
    WindowsFileName file;    // folder empty until first saved
    bool saved = true;
    bool closed = false;
    bool readOnly = false;
    StoryAnchor selection;   // the document window's selection, tracked in doc

    OpenDocument() { doc.track(&selection); }
    ~OpenDocument() { doc.untrack(&selection); }
    OpenDocument(const OpenDocument&) = delete;
    OpenDocument& operator=(const OpenDocument&) = delete;
    void check() const;
    void changed() { saved = false; }
};

// What Copy puts on the clipboard: characters with their formats and pictures.
struct Fragment {
    std::vector<wchar_t> chars;
    std::vector<CharFormat> formats;
    std::vector<Picture> pictures;  // for each kPictureMark, in order
};

class Application;

class WordObject : public OfficeObject {
public:
    explicit WordObject(Application* app);
    ~WordObject() override;
    Application* app() const { return app_; }

protected:
    bool applicationRunning() const override;
    std::wstring errorSource() const override { return L"Microsoft Word"; }

private:
    Application* app_;  // one reference held
};

class Application final : public OfficeObject {
public:
    ~Application() override;

    bool quit = false;
    bool visible = false;
    std::wstring caption = L"Microsoft Word";
    std::vector<std::shared_ptr<OpenDocument>> documents;
    std::shared_ptr<OpenDocument> active;
    int documentsCreated = 0;
    Fragment clipboard;

    std::shared_ptr<OpenDocument> activeDocument();  // raises when none is open
    std::shared_ptr<OpenDocument> addDocument();
    std::shared_ptr<OpenDocument> openDocument(const std::wstring& fileName, bool readOnly);
    void save(OpenDocument& doc);
    void saveAs(OpenDocument& doc, const std::wstring& fileName);
    // saveChanges: 0 discard, -1 save, -2 as the application would ask.
    void close(const std::shared_ptr<OpenDocument>& doc, long saveChanges);

protected:
    std::span<const Member> dispatchMembers() const override;
    void member(DISPID id, bool put, const DispatchArguments& args, VARIANT* result) override;
    bool applicationRunning() const override { return !quit; }
    std::wstring errorSource() const override { return L"Microsoft Word"; }
};

// Views, each returned with one reference.
IDispatch* newDocuments(Application* app);
IDispatch* newDocument(Application* app, std::shared_ptr<OpenDocument> doc);
IDispatch* newRange(Application* app, std::shared_ptr<OpenDocument> doc, long start, long end);
IDispatch* newParagraphs(Application* app, std::shared_ptr<OpenDocument> doc, long start, long end);
IDispatch* newParagraph(Application* app, std::shared_ptr<OpenDocument> doc, long position);
IDispatch* newSelection(Application* app, std::shared_ptr<OpenDocument> doc);
IDispatch* newTables(Application* app, std::shared_ptr<OpenDocument> doc);
IDispatch* newInlineShapes(Application* app, std::shared_ptr<OpenDocument> doc, long start, long end, bool atSelection);
IDispatch* newPageSetup(Application* app, std::shared_ptr<OpenDocument> doc);

// The positions of a Range object given as an argument.
bool rangeOf(IDispatch* object, std::shared_ptr<OpenDocument>& doc, long& start, long& end);

// Inserts what the clipboard holds; returns the position after it.
long paste(OpenDocument& target, long pos, const Fragment& fragment);
Fragment copy(const OpenDocument& source, long start, long end);

}  // namespace vaelmor::office::word
