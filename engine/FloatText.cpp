/*
 * Turns text into float or double and back, with two routes to each result. Parse and Scientific
 * are the entry points, and SKYVANE_FLOAT_CHARCONV picks at compile time whether they call the
 * standard library or hand over to the portable pair. ParsePortable checks the text's shape itself
 * before strtof or strtod sees it, and ScientificPortable rearranges the digits fmt prints. The
 * portable pair is compiled in both cases, so the two routes can be compared within one build.
 */
#include "engine/FloatText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>
#include <limits>

// libc++ (as the web toolchain ships it) declares the integer forms only.
#if defined(_LIBCPP_VERSION)
#define SKYVANE_FLOAT_CHARCONV 0
#else
#define SKYVANE_FLOAT_CHARCONV 1
#endif

namespace engine::FloatText {

template <class F> std::optional<F> ParsePortable(std::string_view text) {
    // from_chars' general format: an optional '-', then "inf", "infinity", "nan", or digits with
    // one optional point and an optional exponent. strtod would also take spaces, '+' and hex.
    size_t i = 0, n = text.size();
    const bool negative = i < n && text[i] == '-';
    if (negative) ++i;
    // Compares everything after the sign, ignoring case, so "INF" matches but "info" does not. The
    // word passed in must be lower case.
    auto rest = [&](std::string_view word) {
        if (n - i != word.size()) return false;
        for (size_t k = 0; k < word.size(); ++k)
            if (std::tolower(static_cast<unsigned char>(text[i + k])) != word[k]) return false;
        return true;
    };
    if (rest("inf") || rest("infinity"))
        return negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
    if (rest("nan"))
        return negative ? -std::numeric_limits<F>::quiet_NaN() : std::numeric_limits<F>::quiet_NaN();
    size_t digits = 0;
    bool point = false;
    for (; i < n; ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.' && !point)
            point = true;
        else
            break;
    }
    // Refuses "", "-" and "."; "5." and ".5" each have a digit and go on.
    if (digits == 0) return std::nullopt;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
        size_t expDigits = 0;
        while (j < n && text[j] >= '0' && text[j] <= '9')
            ++j, ++expDigits;
        // An 'e' without digits, as in "1e" or "1e+", fails the whole text.
        if (expDigits == 0) return std::nullopt;
        i = j;
    }
    if (i != n) return std::nullopt;
    std::string copy(text); // strtod needs the terminating zero
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so a stale ERANGE would make a plain
    // "0" look like an underflow below.
    errno = 0;
    F value{};
    // strtof rounds once, straight to float; going through double could round twice and give a
    // neighbouring value.
    if constexpr (sizeof(F) == sizeof(float))
        value = std::strtof(copy.c_str(), &end);
    else
        value = static_cast<F>(std::strtod(copy.c_str(), &end));
    // Out of range as from_chars says it: too large, or so small it comes out as zero.
    if (errno == ERANGE && (std::isinf(value) || value == 0)) return std::nullopt;
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

// For 0.00123 the digits are "000123" with pointAt 1; dropping three leading zeros gives "123" and
// pointAt -2, so the exponent is -3 and the result "1.23e-03".
template <class F> std::string ScientificPortable(F value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // fmt writes the shortest round-trip digits too, as fixed or exponent text: lay them out anew.
    std::string shortest = fmt::format("{}", value);
    std::string out;
    std::string_view s = shortest;
    if (!s.empty() && s.front() == '-') {
        out.push_back('-');
        s.remove_prefix(1);
    }
    int exponent = 0;
    // Text such as "1e+20" is split here: exponent becomes 20 and only "1" is left for the digit
    // loop.
    if (size_t e = s.find_first_of("eE"); e != std::string_view::npos) {
        exponent = std::atoi(std::string(s.substr(e + 1)).c_str());
        s = s.substr(0, e);
    }
    std::string digits;
    int pointAt = -1;
    for (char c : s) {
        if (c == '.')
            pointAt = static_cast<int>(digits.size());
        else
            digits.push_back(c);
    }
    if (pointAt < 0) pointAt = static_cast<int>(digits.size());
    // value = 0.digits * 10^(pointAt + exponent); drop the zeros before the first digit.
    size_t lead = digits.find_first_not_of('0');
    // Only zero has no other digit. Its sign is already written, so negative zero gives "-0e+00".
    if (lead == std::string::npos) {
        out += "0e+00";
        return out;
    }
    digits.erase(0, lead);
    pointAt -= static_cast<int>(lead);
    // Trailing zeros carry no value here, since pointAt counts from the front: "100" becomes "1"
    // with pointAt still 3, giving "1e+02".
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const int sciExponent = pointAt + exponent - 1;
    out.push_back(digits[0]);
    if (digits.size() > 1) {
        out.push_back('.');
        out.append(digits, 1, std::string::npos);
    }
    out += fmt::format("e{}{:02}", sciExponent < 0 ? '-' : '+', std::abs(sciExponent));
    return out;
}

template <class F> std::optional<F> Parse(std::string_view text) {
#if SKYVANE_FLOAT_CHARCONV
    F value{};
    auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // from_chars stops at the first character it can't use, so "1.5x" succeeds with end short of
    // the text; comparing end makes that a failure.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
#else
    return ParsePortable<F>(text);
#endif
}

template <class F> std::string Scientific(F value) {
#if SKYVANE_FLOAT_CHARCONV
    // The longest shortest-form double takes 24 characters, so to_chars has room and its error
    // code needs no check.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    return std::string(buf, res.ptr);
#else
    return ScientificPortable(value);
#endif
}

// The header only declares these templates, so other units link against the instantiations listed
// here; another type needs its own lines.
template std::optional<float> Parse<float>(std::string_view);
template std::optional<double> Parse<double>(std::string_view);
template std::string Scientific<float>(float);
template std::string Scientific<double>(double);
template std::optional<float> ParsePortable<float>(std::string_view);
template std::optional<double> ParsePortable<double>(std::string_view);
template std::string ScientificPortable<float>(float);
template std::string ScientificPortable<double>(double);

} // namespace engine::FloatText
