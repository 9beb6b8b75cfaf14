/*
 * Pins down how one line of driver input becomes words and which words count as numbers. ParseLine
 * answers with a kind, and the tests read the words or the error that go with it. The number
 * parsers take one word and give an empty optional rather than a value read from part of it.
 */
#include "app/driver/line_parser.h"

#include <gtest/gtest.h>

#include "app/driver/numbers.h"

namespace {

using driver::ParsedLine;
using driver::ParseLine;
using Words = std::vector<std::string>;

TEST(ParseLine, SplitsWordsAndKeepsQuotedSpacesAndEscapes) {
    // A backslash escapes only inside quotes: there two of them shrink to one, while the unquoted
    // and\\more keeps both. Quotes may open in the middle of a word, and an empty pair still makes
    // a word.
    const struct {
        const char* line;
        Words words;
    } cases[] = {
        {"step 1", {"step", "1"}},
        {"  tap\t10   20  ", {"tap", "10", "20"}},
        {R"(prefs set string name "Big Boss")", {"prefs", "set", "string", "name", "Big Boss"}},
        {R"(say "a \"quoted\" word" and\\more)", {"say", "a \"quoted\" word", "and\\\\more"}},
        {R"(x "back\\slash" "" y)", {"x", "back\\slash", "", "y"}},
        {R"(mid"dle word"s)", {"middle words"}},
        {"frames 3\r", {"frames", "3"}},
        {"scene # not a comment here", {"scene", "#", "not", "a", "comment", "here"}},
    };
    for (const auto& c : cases) {
        ParsedLine p = ParseLine(c.line);
        EXPECT_EQ(p.kind, ParsedLine::Kind::Words) << c.line;
        EXPECT_EQ(p.words, c.words) << c.line;
    }
}

TEST(ParseLine, BlankAndCommentLinesAreNotCommandsAndOpenQuotesAreErrors) {
    for (const char* line : {"", "   ", "\t", "\r", "# a comment", "   #indented comment"})
        EXPECT_EQ(ParseLine(line).kind, ParsedLine::Kind::Nothing) << '"' << line << '"';
    // In the last of these the final quote is escaped, so the one opened before "ends" is still
    // open.
    for (const char* line : {"say \"open", "\"", R"(x "ends in escape\")"}) {
        ParsedLine p = ParseLine(line);
        EXPECT_EQ(p.kind, ParsedLine::Kind::Error) << line;
        EXPECT_EQ(p.error, "unterminated quote");
    }
}

TEST(Numbers, OnlyWholeFiniteWordsInRangeAreNumbers) {
    EXPECT_EQ(driver::ParseNumber("+2.5"), 2.5);
    EXPECT_EQ(driver::ParseNumber("-1e3"), -1000.0);
    for (const char* bad : {"", "nan", "inf", "-inf", "1e400", "1.5s", "0x10", "+", "--1", "+-1", " 1"})
        EXPECT_FALSE(driver::ParseNumber(bad).has_value()) << bad;
    EXPECT_EQ(driver::ParseInt32("-2147483648"), INT32_MIN);
    EXPECT_FALSE(driver::ParseInt32("2147483648").has_value());
    EXPECT_FALSE(driver::ParseInt32("1.0").has_value());
    EXPECT_FALSE(driver::ParseFloat("1e39").has_value());  // beyond a 32-bit float
}

}  // namespace
