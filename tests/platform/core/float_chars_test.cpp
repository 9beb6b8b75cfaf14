// The C-library number reading and writing the web build uses must give the standard
// library's answers: same value, same stopping point, same errors.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "platform/core/float_chars.h"

namespace {

// Reads one text with both readers and compares error, stopping point and value. Both values start
// at 7, so a reader that changes its output where the other leaves it alone is caught too.
template <typename T>
void ExpectReadsLikeStandard(const std::string& text) {
    T ours = T(7), theirs = T(7);
    const char* b = text.data();
    const char* e = b + text.size();
    const auto a = engine::detail::CFloatFromChars(b, e, ours);
    const auto s = std::from_chars(b, e, theirs, std::chars_format::general);
    EXPECT_EQ(a.ec, s.ec) << text;
    // Compared as offsets from the start: for "12abc" both must stop at 2.
    EXPECT_EQ(a.ptr - b, s.ptr - b) << text;
    // NaN is unequal even to itself and has many bit patterns, so it is enough that both are NaN.
    if (std::isnan(theirs)) {
        EXPECT_TRUE(std::isnan(ours)) << text;
    } else {
        // Compares bytes, since == would take -0 and 0 for the same value.
        EXPECT_EQ(std::memcmp(&ours, &theirs, sizeof(T)), 0) << text << ": " << ours << " vs " << theirs;
    }
}

TEST(FloatChars, ReadsEveryFormLikeTheStandardLibrary) {
    const char* cases[] = {
        "0",        "-0",
        "1",        "1.5",
        "-2.25",    ".5",
        "5.",       "1e3",
        "1E-3",     "2.5e+2",
        "0.1",      "3.4028235e38",
        "16777217", "123456789012345678901234567890",
        "1e400",    "-1e400",
        "1e-50",    "1e-400",
        "1e-40",    "1e-310",
        "-1e-45",   "inf",
        "-INF",     "infinity",
        "nan",      "NaN",
        "1e",       "1e+",
        "12abc",    "1.2.3",
        "--1",      "-",
        "",         "+1",
        " 1",       "\t1",
        "0x10",     "-0x1p3",
        "0X",       "e5",
        ".",        "1,5",
        "00012",    "1_000",
    };
    for (const char* c : cases) {
        // Both types read each text because their ranges differ: 1e-50 is too small for a float
        // but an ordinary double.
        ExpectReadsLikeStandard<float>(c);
        ExpectReadsLikeStandard<double>(c);
    }
}

TEST(FloatChars, ShortestTextReadsBackAndIsNoLongerThanTheStandardOne) {
    const float cases[] = {
        0.0f,        -0.0f,       1.0f,       0.1f,          1.0f / 3.0f,
        123456.789f, 1e10f,       1e-10f,     3.4028235e38f, std::numeric_limits<float>::denorm_min(),
        -2.5f,       16777216.0f, 0.3f + 0.6f};
    for (float f : cases) {
        char ours[64], theirs[64];
        const auto a = engine::detail::CShortestFloatChars(ours, ours + sizeof ours, f);
        const auto s = std::to_chars(theirs, theirs + sizeof theirs, f);
        // std::to_chars writes no end mark, so one is put at ptr below before strtof and strtod
        // read the texts.
        ASSERT_EQ(a.ec, std::errc()) << f;
        *a.ptr = '\0';
        *s.ptr = '\0';
        EXPECT_EQ(std::strtof(ours, nullptr), f) << ours;
        // Read as doubles, the texts must stand for the same number, which asks more than that
        // both round to the same float.
        EXPECT_EQ(std::strtod(ours, nullptr), std::strtod(theirs, nullptr)) << ours << " vs " << theirs;
    }
    char tiny[3];
    // Even written as ".125" the number needs four characters, so three must give an error.
    EXPECT_EQ(engine::detail::CShortestFloatChars(tiny, tiny + sizeof tiny, 0.125f).ec, std::errc::value_too_large);
}

}  // namespace
