#include "platform/core/float_chars.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {

namespace {

// strtod also skips leading space, reads '+' and reads hexadecimal, none of which from_chars
// does: it stops at the 'x' of "0x", having read the 0.
enum class Start { Decimal, Refused, HexZero };
Start StartOf(const char* first, const char* last) {
    if (first == last) return Start::Refused;
    const char c = *first;
    if (c == ' ' || (c >= '\t' && c <= '\r') || c == '+') return Start::Refused;
    const char* p = first + (c == '-' ? 1 : 0);
    return last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') ? Start::HexZero : Start::Decimal;
}

template <typename T, typename Read>
std::from_chars_result Parse(const char* first, const char* last, T& value, Read read) {
    switch (StartOf(first, last)) {
        case Start::Refused: return {first, std::errc::invalid_argument};
        case Start::HexZero:
            value = *first == '-' ? -T(0) : T(0);
            return {first + (*first == '-' ? 2 : 1), std::errc()};
        case Start::Decimal: break;
    }
    const std::string text(first, last);  // strtod needs the end marked
    char* end = nullptr;
    errno = 0;
    const T v = read(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    // Like from_chars, a value too large for the type, or too small to be anything but zero,
    // is an error and leaves `value` alone; one that keeps only some of its digits still reads.
    if (errno == ERANGE && (std::isinf(v) || v == T(0))) return {stop, std::errc::result_out_of_range};
    value = v;
    return {stop, std::errc()};
}

}  // namespace

namespace detail {

std::from_chars_result CFloatFromChars(const char* first, const char* last, float& value) {
    return Parse(first, last, value, [](const char* s, char** e) { return std::strtof(s, e); });
}
std::from_chars_result CFloatFromChars(const char* first, const char* last, double& value) {
    return Parse(first, last, value, [](const char* s, char** e) { return std::strtod(s, e); });
}

std::to_chars_result CShortestFloatChars(char* first, char* last, float value) {
    char buf[64];
    int n = 0;
    // At most 9 significant digits tell every float apart; take the fewest that read back.
    for (int digits = 1; digits <= 9; ++digits) {
        n = std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buf, nullptr) == value || std::isnan(value)) break;
    }
    if (n <= 0 || n > last - first) return {last, std::errc::value_too_large};
    for (int i = 0; i < n; ++i) first[i] = buf[i];
    return {first + n, std::errc()};
}

}  // namespace detail

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value, std::chars_format::general);
}
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value, std::chars_format::general);
}
std::to_chars_result ShortestFloatChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}

#else

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return detail::CFloatFromChars(first, last, value);
}
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return detail::CFloatFromChars(first, last, value);
}
std::to_chars_result ShortestFloatChars(char* first, char* last, float value) {
    return detail::CShortestFloatChars(first, last, value);
}

#endif

}  // namespace engine
