// StyleNameShare: the named shared memory through which a style name goes
// between the module that starts the style editor and the editor: 128
// bytes holding one zero-terminated GBK name, "TestMemShare" for drawing
// styles and "PmDim" for plan-annotation styles. The starter creates it and
// writes its current name before it starts the editor, keeps it open while
// the editor runs and reads the chosen name back when the editor has ended;
// the editor only opens what the starter made. Started by hand, the editor
// finds no memory: it then reads nothing and hands nothing back.
#pragma once

#include <afx.h>
#include <windows.h>

extern const char kDrawingStyleShareName[];     // "TestMemShare"
extern const char kPlanLabelStyleShareName[];   // "PmDim"

class StyleNameShare {
public:
    // The size of the memory; a name with its terminating zero fits in it.
    static const int kSize = 128;

    explicit StyleNameShare(const char* mappingName);
    // Closes the memory this object made, if it made one.
    ~StyleNameShare();
    StyleNameShare(const StyleNameShare&) = delete;
    StyleNameShare& operator=(const StyleNameShare&) = delete;

    // The starter's side: makes the memory (or takes the one of that name
    // that is there already) and keeps it open for as long as this object
    // lives, so that the editor it starts finds it. 0 when it cannot be made.
    int CreateStyleNameShare();

    // The name the memory holds (at most kSize - 1 bytes, ending on a whole
    // character). 0, with the name emptied, when there is no such memory or
    // it cannot be read.
    int ReadStyleNameShare(CString& name) const;
    // Copies the name (cut as ShareableStyleName cuts it) with its
    // terminating zero into the memory. 0 when there is no such memory (the
    // editor was not started by a module) or it cannot be written.
    int WriteStyleNameShare(const CString& name) const;

    const CString& MappingName() const { return m_mappingName; }

private:
    CString m_mappingName;
    HANDLE m_mapping = nullptr;  // the memory made by CreateStyleNameShare, else null
};

// The longest start of the name that the memory holds with its zero: at
// most kSize - 1 bytes, never half a double-byte character.
CString ShareableStyleName(const CString& name);
