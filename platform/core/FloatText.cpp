/*
 * Converts floats to text and back through two routes, <charconv> and the C library, both of which
 * demand that the whole text is the number. The library's feature macro picks which route backs
 * the plain-named pair, while the C pair is built either way.
 */
#include "platform/core/FloatText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace mr {

std::optional<float> parseFloatTextC(std::string_view text) {
    // strtof also takes what from_chars refuses: leading blanks, a '+' and hex.
    if (text.empty() || text.front() == '+' || text.front() == ' ' || text.front() == '\t' ||
        text.front() == '\n' || text.find_first_of("xX") != std::string_view::npos)
        return std::nullopt;
    // strtof needs a terminating zero, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

std::string floatTextC(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // The fewest significant digits that read back, then the shorter of fixed and scientific
    // (fixed on a tie), as <charconv> writes it.
    char sci[64];
    // digits counts places after the point, so the loop tries one to nine significant digits, and
    // nine are enough to tell any float from its neighbours.
    int digits = 0;
    for (; digits < 9; ++digits) {
        std::snprintf(sci, sizeof sci, "%.*e", digits, static_cast<double>(value));
        if (std::strtof(sci, nullptr) == value) break;
    }
    // For 12.5 the loop stops at "1.25e+01" with digits 2 and exponent 1, so fixed gets one
    // decimal and the shorter "12.5" wins.
    const int exponent = std::atoi(std::strchr(sci, 'e') + 1);
    char fixed[64];
    std::snprintf(fixed, sizeof fixed, "%.*f", std::max(0, digits - exponent), static_cast<double>(value));
    return std::strlen(fixed) <= std::strlen(sci) ? fixed : sci;
}

#if defined(__cpp_lib_to_chars)

std::optional<float> parseFloatText(std::string_view text) {
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string floatText(float value) {
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : "0";
}

#else

std::optional<float> parseFloatText(std::string_view text) {
    return parseFloatTextC(text);
}

std::string floatText(float value) {
    return floatTextC(value);
}

#endif

}  // namespace mr
