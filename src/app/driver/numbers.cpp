/*
 * Parses whole words into numbers: the 32-bit versions call the wider ones and then check the
 * range, so each result is either exact to its type's rounding or empty.
 */
#include "app/driver/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/float_chars.h"

namespace driver {
namespace {

std::string_view DropPlus(std::string_view w) {
    // std::from_chars takes no leading plus, so +5 becomes 5. The sign test keeps +-5 whole;
    // stripped, it would pass as -5.
    if (w.size() > 1 && w[0] == '+' && w[1] != '-' && w[1] != '+') w.remove_prefix(1);
    return w;
}

}  // namespace

std::optional<double> ParseNumber(std::string_view word) {
    word = DropPlus(word);
    if (word.empty()) return std::nullopt;
    // from_chars also reads "inf" and "nan"; a script never means those
    for (char c : word)
        if (!((c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'e' || c == 'E' || c == '+')) return std::nullopt;
    double v = 0.0;
    auto [p, ec] = engine::FloatFromChars(word.data(), word.data() + word.size(), v);
    // The end check refuses words such as 1-2, which pass the character filter but are not one
    // number.
    if (ec != std::errc() || p != word.data() + word.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int64_t> ParseInteger(std::string_view word) {
    word = DropPlus(word);
    if (word.empty()) return std::nullopt;
    int64_t v = 0;
    auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || p != word.data() + word.size()) return std::nullopt;
    return v;
}

std::optional<int32_t> ParseInt32(std::string_view word) {
    auto v = ParseInteger(word);
    if (!v || *v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(*v);
}

std::optional<float> ParseFloat(std::string_view word) {
    auto v = ParseNumber(word);
    // 1e39 is a finite double but too large for a float; it must be refused before the cast, whose
    // result would be undefined.
    if (!v || std::abs(*v) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*v);
}

}  // namespace driver
