// The driver's line parser and number words on any bytes. Besides not crashing, a parsed line
// must survive a round trip: its words, quoted again, parse back to the same words.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/driver/line_parser.h"
#include "app/driver/numbers.h"

namespace {

// Writes a word so that ParseLine should read it back unchanged: a"b becomes "a\"b". An empty word
// becomes a pair of quotes, so it still counts as a word.
std::string Quote(const std::string& word) {
    std::string out = "\"";
    for (char c : word) {
        // Unescaped, a quote would end the word early and a backslash would alter the character
        // after it.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

// Aborting is what makes the fuzzer record the input as a failure.
void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "line parser: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const driver::ParsedLine parsed = driver::ParseLine(line);
    switch (parsed.kind) {
        case driver::ParsedLine::Kind::Nothing:
            Check(parsed.words.empty() && parsed.error.empty(), "a non-command carries words");
            break;
        case driver::ParsedLine::Kind::Error:
            Check(parsed.words.empty() && !parsed.error.empty(), "an error without its text");
            break;
        case driver::ParsedLine::Kind::Words: {
            Check(!parsed.words.empty(), "a command without words");
            std::string again;
            // The space keeps neighbouring quoted words apart.
            for (const auto& w : parsed.words) again += Quote(w) + ' ';
            const driver::ParsedLine back = driver::ParseLine(again);
            Check(back.kind == driver::ParsedLine::Kind::Words && back.words == parsed.words,
                  "quoted words do not parse back to themselves");
            break;
        }
    }
    // For the other two kinds the word list was checked to be empty, so this loop runs only for
    // commands.
    for (const auto& w : parsed.words) {
        if (auto d = driver::ParseNumber(w)) Check(std::isfinite(*d), "a number word gave a non-finite value");
        if (auto f = driver::ParseFloat(w)) Check(std::isfinite(*f), "a float word gave a non-finite value");
        // Comparing with the optional also fails when ParseInteger rejects the word. The reverse
        // is not required: 3000000000 fits only the wider type.
        if (auto i = driver::ParseInt32(w)) Check(driver::ParseInteger(w) == int64_t{*i}, "int32 and integer disagree");
    }
    return 0;
}
