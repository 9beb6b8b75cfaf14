// Numbers in driver words: decimal, an optional sign, nothing else in the word. Values that
// are not finite or do not fit are refused rather than clamped.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace driver {

std::optional<double> ParseNumber(std::string_view word);
std::optional<int64_t> ParseInteger(std::string_view word);
std::optional<int32_t> ParseInt32(std::string_view word);
std::optional<float> ParseFloat(std::string_view word);  // finite as a 32-bit float too

}  // namespace driver
