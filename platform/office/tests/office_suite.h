// What an office suite shows of a written file: LibreOffice converts it to
// text, the first sheet of a workbook as comma-separated values, a document
// as plain text, both UTF-8. Tests that use it skip where LibreOffice is not
// installed (Debian's libreoffice-calc and libreoffice-writer).
#pragma once

#include <string>

namespace vaelmor::office::testing {

bool haveOfficeSuite();

// True with the converted text; false with why (LibreOffice is missing, or
// its conversion produced nothing).
bool officeSuiteText(const std::string& linuxPath, std::string& text, std::string& why);

// The first page of the file as LibreOffice prints it (a PDF), as a PNG
// for a person to look at: true with its path; false with why (LibreOffice
// or pdftoppm of poppler-utils is missing - why then says "not installed" -
// or a conversion produced nothing).
bool officeSuitePage(const std::string& linuxPath, std::string& png, std::string& why);

// How many pages LibreOffice prints the file on (into a PDF, counted by
// pdfinfo of poppler-utils): true with the count; false with why, as above.
bool officeSuitePageCount(const std::string& linuxPath, int& pages, std::string& why);

}  // namespace vaelmor::office::testing
