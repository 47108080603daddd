// The script grammar: how lines and typed text are cut into answers.
#include <gtest/gtest.h>

#include "input_stream.h"

using namespace vaelmor::host;

namespace {

// Every answer of a script read with blanks ending words, as "kind:text".
std::vector<std::string> cut(const std::string& script) {
    LineInput in(std::make_unique<ScriptLines>(script));
    std::vector<std::string> out;
    for (;;) {
        Answer a = in.next(false, "");
        if (a.kind == Answer::Dry) break;
        out.push_back((a.kind == Answer::UiAction ? "@" : "") + a.text);
    }
    return out;
}

}  // namespace

TEST(ScriptGrammar, BlanksAndLineEndsEndAnswers) {
    struct Case { const char* script; std::vector<std::string> answers; };
    const Case cases[] = {
        {"_.zoom W 0,0 100,100 \n", {"_.zoom", "W", "0,0", "100,100"}},
        {"LINE 0,0  \n", {"LINE", "0,0", ""}},
        {"a\r\n\nb", {"a", "", "b"}},
        {"@click OK\nx", {"@click OK", "x"}},
        {"  x", {"", "", "x"}},
    };
    for (const auto& c : cases) EXPECT_EQ(cut(c.script), c.answers) << c.script;
}

TEST(ScriptGrammar, TextWithBlanksTakesTheRestOfTheLine) {
    LineInput in(std::make_unique<ScriptLines>("REPLACE 新 文字 here\nnext"));
    EXPECT_EQ(in.next(false, "").text, "REPLACE");
    EXPECT_EQ(in.next(true, "").text, "新 文字 here");
    EXPECT_EQ(in.next(false, "").text, "next");
    EXPECT_EQ(in.next(false, "").kind, Answer::Dry);
    EXPECT_EQ(in.next(false, "").kind, Answer::Dry);
}

TEST(TypedQueue, WordsEscapesAndTheAllowance) {
    TypedQueue q;
    q.append("_.zoom W 0,0\r");
    Answer a;
    size_t used = 0;
    ASSERT_TRUE(q.next(false, q.size(), a, used));
    EXPECT_EQ(a.text, "_.zoom");
    ASSERT_TRUE(q.next(false, q.size(), a, used));
    EXPECT_EQ(a.text, "W");
    ASSERT_TRUE(q.next(false, q.size(), a, used));
    EXPECT_EQ(a.text, "0,0");
    EXPECT_TRUE(q.empty());

    // Text typed after the running command started lies beyond its allowance.
    q.append("A B");
    size_t allowance = 2;
    ASSERT_TRUE(q.next(false, allowance, a, used));
    EXPECT_EQ(a.text, "A");
    allowance -= used;
    EXPECT_FALSE(q.next(false, allowance, a, used));

    // An Escape anywhere cancels; what follows it stays for the command line.
    q.clear();
    q.append("X \x1b\x1bSUBCMD ");
    allowance = q.size();
    EXPECT_TRUE(q.takeEscape(allowance));
    EXPECT_EQ(q.bytes(), "X SUBCMD ");
    EXPECT_EQ(allowance, q.size());
    EXPECT_FALSE(q.takeEscape(allowance));
}
