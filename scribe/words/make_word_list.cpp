// make_word_list: writes the shipped word list "kpWords.wds" from its
// reviewable source, a UTF-8 text of "中文@English" lines (blank lines and
// lines starting with "#" are skipped), through CWordsLt itself, so that
// the shipped file is byte for byte what the suite writes. The entries are
// numbered in the order of the lines. A Chinese text given twice, a line
// without "@" or with more than one, or text that GBK cannot hold stops
// the build with the line named, and nothing is written.
//
// Usage: make_word_list SOURCE.txt TARGET.wds   (Linux paths)
#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include "scribe/words/CWordsLt.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_word_list SOURCE.txt TARGET.wds\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "make_word_list: cannot read %s\n", argv[1]);
        return 1;
    }
    CWordsLt words;
    std::set<std::string> seen;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const size_t at = line.find('@');
        if (at == std::string::npos || line.find('@', at + 1) != std::string::npos || at == 0 ||
            at + 1 == line.size() || !vaelmor::isValidUtf8(line)) {
            std::fprintf(stderr, "%s:%d: not a \"中文@English\" line\n", argv[1], number);
            return 1;
        }
        const std::string gbk = vaelmor::utf8ToGbk(line);
        if (vaelmor::gbkToUtf8(gbk) != line) {
            std::fprintf(stderr, "%s:%d: GBK cannot hold this line\n", argv[1], number);
            return 1;
        }
        const size_t gbkAt = gbk.find('@');
        const std::string chinese = gbk.substr(0, gbkAt);
        if (!seen.insert(chinese).second) {
            std::fprintf(stderr, "%s:%d: the Chinese text is given twice\n", argv[1], number);
            return 1;
        }
        words.SetWord(chinese.c_str(), gbk.substr(gbkAt + 1).c_str());
    }
    if (!words.SaveFile(vaelmor::toWindowsPath(argv[2]).c_str())) {
        std::fprintf(stderr, "make_word_list: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
