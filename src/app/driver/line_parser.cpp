/*
 * Scans the line once from left to right, gathering characters into a word that a blank outside
 * quotes, or the end of the line, closes.
 */
#include "app/driver/line_parser.h"

namespace driver {

ParsedLine ParseLine(std::string_view line) {
    ParsedLine out;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // scripts written on Windows
    size_t i = 0;
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (i < line.size() && blank(line[i])) ++i;
    if (i == line.size() || line[i] == '#') return out;

    std::string word;
    // Kept apart from word.empty() so that "" yields an empty word. Quotes may also sit inside a
    // word: a"b c"d becomes the single word ab cd.
    bool inWord = false;
    while (i < line.size()) {
        const char c = line[i];
        if (blank(c)) {
            if (inWord) out.words.push_back(std::move(word));
            word.clear();
            inWord = false;
            ++i;
            continue;
        }
        inWord = true;
        if (c != '"') {
            word += c;
            ++i;
            continue;
        }
        ++i;  // opening quote
        bool closed = false;
        while (i < line.size()) {
            const char q = line[i];
            if (q == '"') {
                closed = true;
                ++i;
                break;
            }
            if (q == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                word += line[i + 1];
                i += 2;
                continue;
            }
            word += q;
            ++i;
        }
        if (!closed) {
            out.kind = ParsedLine::Kind::Error;
            // Drops the words already read, so an error never carries half a command.
            out.words.clear();
            out.error = "unterminated quote";
            return out;
        }
    }
    if (inWord) out.words.push_back(std::move(word));
    out.kind = ParsedLine::Kind::Words;
    return out;
}

}  // namespace driver
