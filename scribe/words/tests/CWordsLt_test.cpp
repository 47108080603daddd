// The word list byte for byte: the count and length forms of the archive,
// the per-byte offset, splitting and looking up by whole characters, the
// sequence numbers of new entries, and the file written whole or not at
// all - a damaged file leaves the list as it was, a failed save the old
// file, and a save leaves the list searchable.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "scribe/words/CWordsLt.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"
#include "vaelmor/whole_file.h"

namespace {

using vaelmor::testing::readFile;
using vaelmor::testing::writeFile;

// One word file under both of its names: the Linux path, by which the tests read and write raw
// bytes, and the Windows path, which CWordsLt's LoadFile and SaveFile take.
struct WordFile {
    std::string linux;
    CString windows;
};

// Picks a name inside a temporary directory but creates no file there, so a test can also use the
// result as a path that does not exist. The name is appended directly to what makeTempDir returns,
// with no separator put between them.
WordFile newWordFile(const char* name = "kpWords.wds") {
    const std::string linux = vaelmor::testing::makeTempDir("words") + name;
    return {linux, CString(vaelmor::toWindowsPath(linux).c_str())};
}

// Takes ints so that values such as 0xFF can be listed without a cast at each use. Zero bytes are
// kept, because the string is built one char at a time and not from a C string.
std::string bytesOf(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += (char)(unsigned char)v;
    return out;
}

// The expected file form of a text, worked out here without calling EncodeEntries, so that a
// mistake there cannot cancel itself out. The cast to unsigned char makes the subtraction wrap:
// 'a' (0x61) becomes 0x3C, while 0x01 becomes 0xDC.
std::string lowered(const std::string& text) {
    std::string out = text;
    for (char& c : out) c = (char)(unsigned char)((unsigned char)c - CWordsLt::kFileByteOffset);
    return out;
}

// EXPECT and not ASSERT, since a fatal gtest assertion needs a function that returns void. After a
// failed save the reading below still runs.
std::string savedBytes(CWordsLt& words) {
    const WordFile file = newWordFile();
    EXPECT_EQ(words.SaveFile(file.windows), 1);
    return readFile(file.linux);
}

}  // namespace

// The entry added before the load shows that loading replaces the list, even when the file holds
// no entries, and does not append to it.
TEST(CWordsLtFile, EmptyListIsTwoZeroBytesAndLoadsBack) {
    CWordsLt empty;
    const WordFile file = newWordFile();
    ASSERT_EQ(empty.SaveFile(file.windows), 1);
    EXPECT_EQ(readFile(file.linux), bytesOf({0, 0}));
    CWordsLt loaded;
    loaded.m_entries.Add("留下");
    EXPECT_EQ(loaded.LoadFile(file.windows), 1);
    EXPECT_EQ(loaded.m_entries.GetSize(), 0);
}

TEST(CWordsLtFile, OneEntryIsCountLengthAndLoweredBytes) {
    CWordsLt words;
    words.SetWord("照明", "lighting");
    ASSERT_EQ(words.m_entries.GetSize(), 1);
    EXPECT_STREQ(words.m_entries[0], "照明@lighting@0");
    const std::string entry = "照明@lighting@0";  // GBK: 15 bytes
    // Holds only if the compiler stores the literals as GBK: 4 bytes for the two characters, 8 for
    // "lighting", 2 separators and 1 digit. In UTF-8 the characters would take 6 bytes and the
    // length byte 0x0F below would not fit.
    ASSERT_EQ(entry.size(), 15u);
    EXPECT_EQ(savedBytes(words), bytesOf({1, 0, 0x0F}) + lowered(entry));
}

// The prefix bytes are plain numbers, low byte first, and are not lowered like the text. 65534
// already needs the 32-bit form because MFC reserves the 16-bit value 0xFFFE as its mark for
// Unicode strings: 0xFF, then 0xFFFF, then FE FF 00 00.
TEST(CWordsLtFile, LengthPrefixesTakeTheirFormAtTheirBounds) {
    struct Case {
        int length;
        std::string prefix;
    };
    const Case cases[] = {
        {254, bytesOf({0xFE})},
        {255, bytesOf({0xFF, 0xFF, 0x00})},
        {65533, bytesOf({0xFF, 0xFD, 0xFF})},
        {65534, bytesOf({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
    };
    for (const Case& c : cases) {
        CWordsLt words;
        words.m_entries.Add(CString('a', c.length));
        const std::string bytes = savedBytes(words);
        // Fatal, because the substr calls below throw if the file is shorter than the position
        // they start from.
        ASSERT_GE(bytes.size(), 2 + c.prefix.size()) << c.length;
        EXPECT_EQ(bytes.substr(0, 2), bytesOf({1, 0})) << c.length;
        EXPECT_EQ(bytes.substr(2, c.prefix.size()), c.prefix) << c.length;
        EXPECT_EQ(bytes.size(), 2 + c.prefix.size() + (size_t)c.length) << c.length;
        CWordsLt back;
        const WordFile file = newWordFile();
        writeFile(file.linux, bytes);
        ASSERT_EQ(back.LoadFile(file.windows), 1) << c.length;
        EXPECT_EQ(back.m_entries[0].GetLength(), c.length);
    }
}

// 0xFFFF in the 16-bit count announces the long form, so 65534 is the largest count that fits in
// two bytes. 65535 is written as FF FF followed by FF FF 00 00, which makes that file 6 + 65535
// bytes long.
TEST(CWordsLtFile, CountsOf65534And65535TakeTheShortAndLongForm) {
    struct Case {
        int count;
        std::string head;
    };
    const Case cases[] = {
        {65534, bytesOf({0xFE, 0xFF})},
        {65535, bytesOf({0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00})},
    };
    for (const Case& c : cases) {
        CWordsLt words;
        words.m_entries.SetSize(c.count);
        const std::string bytes = savedBytes(words);
        EXPECT_EQ(bytes.substr(0, c.head.size()), c.head) << c.count;
        // Every entry is empty: one zero length byte each.
        EXPECT_EQ(bytes.size(), c.head.size() + (size_t)c.count) << c.count;
        CWordsLt back;
        const WordFile file = newWordFile();
        writeFile(file.linux, bytes);
        ASSERT_EQ(back.LoadFile(file.windows), 1);
        EXPECT_EQ(back.m_entries.GetSize(), c.count);
    }
}

TEST(CWordsLtFile, SaveThenLoadGivesTheSameEntriesAndBytes) {
    CWordsLt words;
    words.SetWord("照明", "lighting");
    words.SetWord("配电箱", "distribution board");
    // Added directly, so the number 9 stays although this is the third entry. Of these bytes 0x01
    // is the one that wraps: it is lowered to 0xDC, and raising that gives 0x101, which is 0x01
    // again in a byte.
    words.m_entries.Add("\x81\x40\xFE\xFE\x01\x7F@x@9");  // bytes the offset wraps round
    const WordFile file = newWordFile();
    ASSERT_EQ(words.SaveFile(file.windows), 1);
    const std::string first = readFile(file.linux);
    CWordsLt back;
    ASSERT_EQ(back.LoadFile(file.windows), 1);
    ASSERT_EQ(back.m_entries.GetSize(), words.m_entries.GetSize());
    for (INT_PTR i = 0; i < back.m_entries.GetSize(); ++i) EXPECT_STREQ(back.m_entries[i], words.m_entries[i]) << i;
    EXPECT_EQ(savedBytes(back), first);
}

// Guards against a save that lowers the entries in place and leaves them so: the look-up would
// miss, the entry would read differently, and the second save would lower the bytes twice.
TEST(CWordsLtFile, SaveLeavesTheListSearchableAndASecondSaveWritesTheSame) {
    CWordsLt words;
    words.SetWord("接地", "earthing");
    const std::string first = savedBytes(words);
    EXPECT_STREQ(words.LookupEnglish("接地"), "earthing");
    EXPECT_STREQ(words.m_entries[0], "接地@earthing@0");
    EXPECT_EQ(savedBytes(words), first);
}

// The entry letters are left unlowered, since the load has to fail on counts and lengths before
// the text matters. The word set beforehand must survive each failure, so a load may not empty the
// list until the whole file has been read.
TEST(CWordsLtFile, LoadRefusesWhatIsNotAWholeListAndKeepsTheEntries) {
    const std::string cases[] = {
        "",                                  // an empty file
        bytesOf({1}),                        // half a count
        bytesOf({2, 0, 3, 'a', 'b', 'c'}),   // two announced, one there
        bytesOf({1, 0, 9, 'a'}),             // an entry cut short
        bytesOf({1, 0, 0xFF, 0x10}),         // a length prefix cut short
        bytesOf({0xFF, 0xFF, 0x10}),         // a long count cut short
    };
    for (const std::string& bytes : cases) {
        const WordFile file = newWordFile();
        writeFile(file.linux, bytes);
        CWordsLt words;
        words.SetWord("照明", "lighting");
        EXPECT_EQ(words.LoadFile(file.windows), 0) << bytes.size();
        ASSERT_EQ(words.m_entries.GetSize(), 1);
        EXPECT_STREQ(words.m_entries[0], "照明@lighting@0");
    }
    CWordsLt words;
    EXPECT_EQ(words.LoadFile(""), 0);
    EXPECT_EQ(words.LoadFile(newWordFile("没有.wds").windows), 0);
}

TEST(CWordsLtFile, AFailedSaveLeavesTheOldFileWhole) {
    const WordFile file = newWordFile();
    CWordsLt old;
    old.SetWord("照明", "lighting");
    ASSERT_EQ(old.SaveFile(file.windows), 1);
    const std::string before = readFile(file.linux);

    // Puts the failure at the rename, the last step of a save, when the new contents are already
    // in the private file and the target must still be untouched.
    vaelmor::win32::FailingRenames failing(EIO);
    CWordsLt other;
    other.SetWord("插座", "socket-outlet");
    EXPECT_EQ(other.SaveFile(file.windows), 0);
    // Ended before the last check, so that the 0 for an empty path comes from the path itself and
    // not from the failing rename.
    failing.end();

    EXPECT_EQ(readFile(file.linux), before);
    EXPECT_EQ(other.SaveFile(""), 0);
}

TEST(CWordsLtEntries, SplitAtTheFirstTwoSeparatorsByWholeCharacters) {
    struct Case {
        const char* entry;
        int result;
        const char *chinese, *english, *sequence;
    };
    const Case cases[] = {
        {"照明@lighting@0", 1, "照明", "lighting", "0"},
        {"中文@Chinese", 1, "中文", "Chinese", "Chinese"},
        {"a@b@c@d", 1, "a", "b", "c@d"},
        {"@@", 1, "", "", ""},
        {"丂@x@1", 1, "丂", "x", "1"},      // 丂 is 81 40: its trail byte is "@"
        {"丂丂@x@2", 1, "丂丂", "x", "2"},
        {"丂", 0, "前", "前", "前"},
        {"none", 0, "前", "前", "前"},
    };
    for (const Case& c : cases) {
        // Filled afresh for each case: the cases with result 0 expect this text back, which shows
        // that SplitEntry does not even clear its outputs when there is no "@".
        CString chinese = "前", english = "前", sequence = "前";
        EXPECT_EQ(CWordsLt::SplitEntry(c.entry, chinese, english, sequence), c.result) << c.entry;
        EXPECT_STREQ(chinese, c.chinese) << c.entry;
        EXPECT_STREQ(english, c.english) << c.entry;
        EXPECT_STREQ(sequence, c.sequence) << c.entry;
    }
}

// The key is tested for emptiness before its blanks are removed. So "" finds nothing, while two
// blanks pass the test, shrink to an empty key and match the entry whose Chinese part is empty.
TEST(CWordsLtEntries, LookupIgnoresAsciiBlanksOnBothSides) {
    CWordsLt words;
    EXPECT_STREQ(words.LookupEnglish("中文"), "");
    words.m_entries.Add("中文@Chinese@0");
    words.m_entries.Add("照 明@lighting@1");
    words.m_entries.Add("@empty@2");
    words.m_entries.Add("全　角@full-width@3");  // a full-width blank is no blank
    EXPECT_STREQ(words.LookupEnglish("中 文"), "Chinese");
    EXPECT_STREQ(words.LookupEnglish("照明"), "lighting");
    EXPECT_STREQ(words.LookupEnglish(""), "");
    EXPECT_STREQ(words.LookupEnglish("  "), "empty");
    EXPECT_STREQ(words.LookupEnglish("全角"), "");
    EXPECT_STREQ(words.LookupEnglish("全　角"), "full-width");
    EXPECT_STREQ(words.LookupEnglish("Chinese"), "");
}

// SetWord is stricter than the look-up: "中 文" becomes an entry of its own, although LookupEnglish
// treats it as the same key as "中文".
TEST(CWordsLtEntries, SetWordMatchesExactlyAndNumbersByCount) {
    CWordsLt words;
    words.SetWord("中文", "Chinese");
    EXPECT_STREQ(words.m_entries[0], "中文@Chinese@0");
    words.SetWord("中 文", "Chinese");
    ASSERT_EQ(words.m_entries.GetSize(), 2);
    EXPECT_STREQ(words.m_entries[1], "中 文@Chinese@1");
    words.SetWord("中文", "text");
    EXPECT_STREQ(words.m_entries[0], "中文@text@0");

    // With a single "@" the split gives "Chinese" as English part and as sequence part, so
    // replacing the English part leaves the old word standing where the number goes.
    CWordsLt single;
    single.m_entries.Add("中文@Chinese");
    single.SetWord("中文", "text");
    EXPECT_STREQ(single.m_entries[0], "中文@text@Chinese");

    // The new number is the count, 3, and not one more than the highest number present, which
    // would be 8.
    CWordsLt numbered;
    numbered.m_entries.Add("a@x@0");
    numbered.m_entries.Add("b@x@5");
    numbered.m_entries.Add("c@x@7");
    numbered.SetWord("d", "y");
    EXPECT_STREQ(numbered.m_entries[3], "d@y@3");
}

// FromName finds the class by the name it is registered under for archives, so renaming the class
// or changing its schema number fails here. CreateObject returns a heap object that the caller has
// to delete.
TEST(CWordsLtEntries, CopyFromAndTheClassRecord) {
    CWordsLt a, b;
    a.SetWord("照明", "lighting");
    b.SetWord("旧", "old");
    EXPECT_EQ(&b.CopyFrom(a), &b);
    ASSERT_EQ(b.m_entries.GetSize(), 1);
    EXPECT_STREQ(b.m_entries[0], "照明@lighting@0");
    CRuntimeClass* record = CRuntimeClass::FromName("CWordsLt");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_wSchema, 1u);
    CObject* made = record->CreateObject();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CWordsLt)));
    delete made;
}

// Depends on the order of the word list's source: make_word_list numbers the lines as they come,
// so 照明 has to stay the first entry there.
TEST(CWordsLtShipped, TheInstallTreeListLooksUpItsTerms) {
    const std::string shipped = VAELMOR_SHIPPED_ROOT "/kpWords.wds";
    CWordsLt words;
    ASSERT_EQ(words.LoadFile(vaelmor::toWindowsPath(shipped).c_str()), 1);
    EXPECT_STREQ(words.m_entries[0], "照明@lighting@0");
    EXPECT_STREQ(words.LookupEnglish("配电箱"), "distribution board");
    EXPECT_STREQ(words.LookupEnglish("防雷接地"), "lightning protection and earthing");
}

namespace {

// The look-up and the new word as the list has always done them, entry by
// entry from the first.
CString lookedUpEntryByEntry(const CStringArray& entries, CString chinese) {
    // Tested before the blanks go, as in the class: the key " " continues as an empty key and may
    // match an entry with an empty Chinese part.
    if (chinese.IsEmpty() || entries.GetSize() == 0) return CString();
    chinese.Remove(' ');
    // Declared outside the loop on purpose. SplitEntry leaves them alone for an entry without "@",
    // which thus keeps the parts of the entry before it; declared inside, such an entry would
    // always have empty parts.
    CString entryChinese, english, sequence;
    for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
        CWordsLt::SplitEntry(entries[i], entryChinese, english, sequence);
        CString key = entryChinese;
        key.Remove(' ');
        if (key == chinese) return english;
    }
    return CString();
}

void setEntryByEntry(CStringArray& entries, const CString& chinese, const CString& english) {
    CString entryChinese, entryEnglish, sequence;
    for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
        CWordsLt::SplitEntry(entries[i], entryChinese, entryEnglish, sequence);
        // An entry without "@" at the very front has empty parts, so setting the word "" matches
        // it: "插座" in first place becomes "@e5@", with an empty sequence part.
        if (entryChinese == chinese) {
            entries[i] = entryChinese + "@" + english + "@" + sequence;
            return;
        }
    }
    CString number;
    number.Format("%d", (int)entries.GetSize());
    entries.Add(chinese + "@" + english + "@" + number);
}

}  // namespace

// The tables behind the look-ups give what reading every entry gives,
// whatever changed the entries in between: new words, entries edited,
// added, inserted or taken out directly, a load; entries without "@",
// blanks in the Chinese part, one Chinese part twice.
TEST(CWordsLtEntries, TheLookUpTablesFollowEveryChangeOfTheEntries) {
    CWordsLt words;
    CStringArray expected;
    // A fixed seed, so that each run makes the same changes and a failing step can be repeated.
    unsigned seed = 88;
    // The draw comes from the upper bits of the state, as the low bits of such a generator repeat
    // after short periods. The unsigned arithmetic wraps by definition.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
    // Chosen to collide: "" with " ", 照明 with 照 明 and 插座 with 插 座 are equal for the look-up but
    // different for SetWord. The 10 in the line below must follow the size of this array.
    const char* chinese[] = {"", " ", "照明", "照 明", "插座", "插 座 ", "丂", "开关", "应急照明", "接地"};
    auto name = [&] { return CString(chinese[next() % 10]); };
    for (int step = 0; step < 3000; ++step) {
        switch (next() % 9) {
        case 0:
        case 1:
        case 2: {
            // The step number makes each English text unique, so an answer left over from an
            // earlier step cannot pass for the current one.
            const CString c = name(), e = CString("e") + CString(std::to_string(step).c_str());
            words.SetWord(c, e);
            setEntryByEntry(expected, c, e);
            break;
        }
        case 3: {  // an entry edited in place
            if (expected.GetSize() == 0) break;
            const INT_PTR i = next() % expected.GetSize();
            const CString entry = name() + "@x" + CString(std::to_string(step).c_str()) + "@9";
            words.m_entries[i] = entry;
            expected[i] = entry;
            break;
        }
        case 4: {  // an entry without "@", or with one only, put in front
            const CString entry = next() % 2 ? name() : name() + "@only";
            // Inserting in front moves each index by one, and can also change what an entry
            // without "@" further down means, because it takes the parts of its new neighbour.
            words.m_entries.InsertAt(0, entry);
            expected.InsertAt(0, entry);
            break;
        }
        case 5: {
            if (expected.GetSize() == 0) break;
            const INT_PTR i = next() % expected.GetSize();
            // Taking out the first of two entries with the same Chinese part has to bring the
            // later one to light in the look-ups below.
            words.m_entries.RemoveAt(i);
            expected.RemoveAt(i);
            break;
        }
        case 6: {
            const CString entry = name() + "@a" + CString(std::to_string(step).c_str()) + "@1";
            words.m_entries.Add(entry);
            expected.Add(entry);
            break;
        }
        default:
            break;
        }
        for (const char* c : chinese) {
            ASSERT_STREQ(words.LookupEnglish(c), lookedUpEntryByEntry(expected, c)) << "step " << step << " [" << c << "]";
        }
        ASSERT_EQ(words.m_entries.GetSize(), expected.GetSize());
        // The non-const operator[] counts as a change of words.m_entries, so the next step starts
        // from entries counted as changed. Tables carried on through many SetWord calls are the
        // matter of the two tests below.
        for (INT_PTR i = 0; i < expected.GetSize(); ++i) ASSERT_STREQ(words.m_entries[i], expected[i]) << step;
        if (step % 500 == 499) {
            const WordFile file = newWordFile();
            ASSERT_EQ(words.SaveFile(file.windows), 1);
            CWordsLt loaded;
            // Asked while the list is still empty, so that an answer kept from before the load
            // would show in the look-ups after it.
            loaded.LookupEnglish("照明");
            ASSERT_EQ(loaded.LoadFile(file.windows), 1);
            for (const char* c : chinese) ASSERT_STREQ(loaded.LookupEnglish(c), lookedUpEntryByEntry(expected, c));
        }
    }
}

// A list of many words: every look-up and every new word costs the same at
// any size, and a load or a save is one pass.
TEST(CWordsLtEntries, ManyWordsInTimeThatDoesNotGrowWithTheList) {
    CWordsLt words;
    const int n = 30000;
    for (int i = 0; i < n; ++i) words.SetWord(("词" + std::to_string(i)).c_str(), ("w" + std::to_string(i)).c_str());
    ASSERT_EQ(words.m_entries.GetSize(), n);
    EXPECT_STREQ(words.m_entries[n - 1], ("词" + std::to_string(n - 1) + "@w" + std::to_string(n - 1) + "@" +
                                          std::to_string(n - 1)).c_str());
    for (int i = 0; i < n; i += 997) EXPECT_STREQ(words.LookupEnglish(("词" + std::to_string(i)).c_str()),
                                                  ("w" + std::to_string(i)).c_str());
    const WordFile file = newWordFile();
    ASSERT_EQ(words.SaveFile(file.windows), 1);
    CWordsLt loaded;
    ASSERT_EQ(loaded.LoadFile(file.windows), 1);
    // The last word, which the steps of 997 above do not reach (they end at 29910), here found
    // after the round trip through the file.
    EXPECT_STREQ(loaded.LookupEnglish("词29999"), "w29999");
}

// The tables keep every word through their growth, through a word set over
// and over (the old texts are written off and the tables rewritten), and
// for texts of every length: empty, about a line of the processor's cache,
// and longer than a block of the tables' records.
TEST(CWordsLtEntries, WordsSetOverAndOverAndLongTextsLookUpAsLastSet) {
    CWordsLt words;
    // The reference: what was last set for each Chinese text, against which the look-ups are
    // compared.
    std::map<std::string, std::string> last;
    const std::string longText(70000, 'L');
    unsigned seed = 7;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
    for (int step = 0; step < 40000; ++step) {
        // The first 3000 steps each add a new word; the other 37000 overwrite one of these, picked
        // by the generator.
        const std::string chinese = "词" + std::to_string(step < 3000 ? step : next() % 3000);
        // The long text comes at steps 0, 9973, 19946, 29919 and 39892. The other texts have 0 to
        // 89 letters, so the empty one is among them.
        std::string english = step % 9973 == 0 ? longText : std::string(next() % 90, (char)('a' + step % 26));
        words.SetWord(chinese.c_str(), english.c_str());
        last[chinese] = english;
        // Compares the whole list at ten steps, the multiples of 4999 and the last one, since
        // doing so at each step would take over a hundred million look-ups.
        if (step % 4999 != 0 && step != 39999) continue;
        for (const auto& [c, e] : last) {
            ASSERT_STREQ(words.LookupEnglish(c.c_str()), e.c_str()) << step << " " << c;
        }
    }
    ASSERT_EQ(words.m_entries.GetSize(), 3000);
    for (const auto& [c, e] : last) {
        CString blanked = c.c_str();
        // The position counts bytes: 词 is two bytes in GBK, so the blank lands behind the
        // character and "词12" becomes "词 12". Position 1 would split the character.
        blanked.Insert(2, " ");
        EXPECT_STREQ(words.LookupEnglish(blanked), e.c_str()) << c;
    }
}
