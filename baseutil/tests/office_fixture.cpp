// The shared pieces of the KpExcel and KpWord tests; see office_fixture.h.
#include "office_fixture.h"

#include <cstdlib>

#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace officetest {

Folder::Folder() : linux_(vaelmor::testing::makeTempDir("office")) {}

CString Folder::windows(const char* name) const {
    std::string folder = vaelmor::toWindowsPath(linux_.substr(0, linux_.size() - 1));
    return CString(folder.c_str()) + "\\" + name;
}

std::string Folder::stored(const char* name) const {
    return vaelmor::resolveWindowsPath((LPCSTR)windows(name));
}

std::string rescuedFile(const char* gbkName, const char* extension) {
    const char* output = std::getenv("VAELMOR_OUTPUT");
    std::string folder = output && *output ? output : ".";
    if (folder.back() != '/') folder += '/';
    std::string name = vaelmor::gbkToUtf8(gbkName);
    size_t dot = name.rfind('.');
    std::string path = folder + (dot == std::string::npos ? name : name.substr(0, dot)) + extension;
    return vaelmor::testing::fileExists(path) ? path : std::string();
}

std::string pictureBytes() {
    static const unsigned char png[] = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00,
        0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0xDA, 0x63, 0x64, 0x60, 0xF8, 0x5F, 0x0F, 0x00, 0x02, 0x87, 0x01, 0x80,
        0xEB, 0x47, 0xBA, 0x92, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    return std::string(reinterpret_cast<const char*>(png), sizeof png);
}

void writePicture(const std::string& linuxPath) { vaelmor::testing::writeFile(linuxPath, pictureBytes()); }

}  // namespace officetest
