// Runs LibreOffice headless on a private profile; see office_suite.h.
#include "office_suite.h"

#include <cstdlib>

#include "vaelmor/testing.h"

namespace vaelmor::office::testing {

bool haveOfficeSuite() { return vaelmor::testing::runCommand("command -v soffice >/dev/null 2>&1") == 0; }

bool officeSuiteText(const std::string& linuxPath, std::string& text, std::string& why) {
    if (!haveOfficeSuite()) {
        why = "LibreOffice (soffice) is not installed";
        return false;
    }
    const bool workbook = linuxPath.size() > 5 && linuxPath.compare(linuxPath.size() - 5, 5, ".xlsx") == 0;
    // Filter options 44,34,76: comma, double quote, UTF-8.
    const std::string target = workbook ? "csv:Text - txt - csv (StarCalc):44,34,76" : "txt:Text (encoded):UTF8";
    const std::string dir = vaelmor::testing::makeTempDir("suite");
    // A profile of its own, so that tests running side by side do not meet.
    const std::string command = "timeout 180 soffice -env:UserInstallation=file://" + dir + "profile --headless" +
                                " --convert-to '" + target + "' --outdir '" + dir + "out' '" + linuxPath + "' 2>&1";
    std::string output;
    vaelmor::testing::runCommand(command, &output);
    const size_t slash = linuxPath.rfind('/');
    const std::string stem = linuxPath.substr(slash + 1, linuxPath.rfind('.') - slash - 1);
    const std::string converted = dir + "out/" + stem + (workbook ? ".csv" : ".txt");
    if (!vaelmor::testing::fileExists(converted)) {
        why = "LibreOffice converted nothing: " + output;
        return false;
    }
    text = vaelmor::testing::readFile(converted);
    // The text export starts with a byte-order mark.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return true;
}

namespace {

// The file printed by LibreOffice into a PDF of a private folder.
bool printedPdf(const std::string& linuxPath, const char* tool, std::string& pdf, std::string& why) {
    if (!haveOfficeSuite()) {
        why = "LibreOffice (soffice) is not installed";
        return false;
    }
    if (vaelmor::testing::runCommand(std::string("command -v ") + tool + " >/dev/null 2>&1") != 0) {
        why = std::string(tool) + " (poppler-utils) is not installed";
        return false;
    }
    const std::string dir = vaelmor::testing::makeTempDir("page");
    std::string output;
    vaelmor::testing::runCommand("timeout 180 soffice -env:UserInstallation=file://" + dir +
                                     "profile --headless --convert-to pdf --outdir '" + dir + "out' '" + linuxPath +
                                     "' 2>&1",
                                 &output);
    const size_t slash = linuxPath.rfind('/');
    pdf = dir + "out/" + linuxPath.substr(slash + 1, linuxPath.rfind('.') - slash - 1) + ".pdf";
    if (!vaelmor::testing::fileExists(pdf)) {
        why = "LibreOffice made no PDF: " + output;
        return false;
    }
    return true;
}

}  // namespace

bool officeSuitePage(const std::string& linuxPath, std::string& png, std::string& why) {
    std::string pdf, output;
    if (!printedPdf(linuxPath, "pdftoppm", pdf, why)) return false;
    const std::string dir = pdf.substr(0, pdf.rfind("/out/") + 1);
    vaelmor::testing::runCommand("pdftoppm -png -r 80 -f 1 -l 1 -singlefile '" + pdf + "' '" + dir + "page'", &output);
    if (!vaelmor::testing::fileExists(dir + "page.png")) {
        why = "pdftoppm made no picture: " + output;
        return false;
    }
    png = dir + "page.png";
    return true;
}

bool officeSuitePageCount(const std::string& linuxPath, int& pages, std::string& why) {
    std::string pdf, output;
    if (!printedPdf(linuxPath, "pdfinfo", pdf, why)) return false;
    vaelmor::testing::runCommand("pdfinfo '" + pdf + "'", &output);
    const size_t at = output.find("Pages:");
    if (at == std::string::npos) {
        why = "pdfinfo read no page count: " + output;
        return false;
    }
    pages = std::atoi(output.c_str() + at + 6);
    return true;
}

}  // namespace vaelmor::office::testing
