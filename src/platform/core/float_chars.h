// Floating-point numbers to and from text, exactly and whatever the locale, as std::from_chars
// and std::to_chars do. Standard libraries without their floating-point overloads (the web
// build's) get the same answers from the C library.
#pragma once

#include <charconv>

namespace engine {

// std::from_chars with chars_format::general: no leading space or '+', no hexadecimal.
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);

// The shortest text that reads back as exactly `value` (std::to_chars without a format).
std::to_chars_result ShortestFloatChars(char* first, char* last, float value);

// The C library's versions, used where the standard library lacks the overloads; built
// everywhere so that they can be checked against the standard ones.
namespace detail {
std::from_chars_result CFloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result CFloatFromChars(const char* first, const char* last, double& value);
std::to_chars_result CShortestFloatChars(char* first, char* last, float value);
}  // namespace detail

}  // namespace engine
