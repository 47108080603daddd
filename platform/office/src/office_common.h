// What both automation servers share: the base of their objects (which
// refuse every call once their application has quit), the error that the
// applications report, Windows paths of the files they open and save, and
// the rule that nothing visible is lost when an application goes away.
#pragma once

#include <string>
#include <string_view>

#include "vaelmor/comserver.h"

namespace vaelmor::office {

using com::DispatchArguments;

// The code both applications report their own failures with (1004 in
// the facility of automation errors).
inline constexpr HRESULT kApplicationError = (HRESULT)0x800A03EC;
inline constexpr HRESULT kObjectGone = (HRESULT)0x800A01A8;  // "object required"

[[noreturn]] void raiseApplicationError(std::wstring description);

class OfficeObject : public com::DispatchObject {
protected:
    void invoke(DISPID id, bool put, const DispatchArguments& args, VARIANT* result) final;
    virtual void member(DISPID id, bool put, const DispatchArguments& args, VARIANT* result) = 0;
    // False once the application quit; calls then fail as with a server gone.
    virtual bool applicationRunning() const = 0;
};

// A file named the Windows way, as the applications name their files.
struct WindowsFileName {
    std::wstring folder;  // "C:\reports" (no final backslash); empty for a new file
    std::wstring name;    // "report.xls"
    std::wstring full() const { return folder.empty() ? name : folder + L"\\" + name; }
};

// An absolute Windows path for what a caller passed (relative names are
// taken from the current folder), and the Linux file that stores it.
WindowsFileName windowsFileName(std::wstring_view given);
std::string linuxPathOf(const WindowsFileName& file);
bool sameFileName(std::wstring_view a, std::wstring_view b);  // without regard to case
bool hasExtension(std::wstring_view name);

// Where the release rule saves: $VAELMOR_OUTPUT (default the current
// folder), a file of the given name and extension that does not exist yet.
std::string outputPathFor(std::wstring_view name, const char* extension);
// Tells the user on the terminal where a document was saved.
void reportRescued(const std::string& linuxPath);

// Narrow GBK text of a wide text (for paths).
std::string toGbk(std::wstring_view wide);

}  // namespace vaelmor::office
