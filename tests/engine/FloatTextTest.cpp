// The portable float text (used where the library has no floating-point charconv, the web build)
// must agree with std::from_chars / std::to_chars digit for digit: the save documents are written
// and read with it.
#include "engine/FloatText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>

using namespace engine;

namespace {
template <class F> std::string LibraryScientific(F v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    return std::string(buf, res.ptr);
}
template <class F> std::optional<F> LibraryParse(std::string_view t) {
    F v{};
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return v;
}
template <class F> bool SameBits(F a, F b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
} // namespace

TEST(FloatText, ScientificMatchesTheLibrary) {
    const double doubles[] = {0.0,
                              -0.0,
                              1.0,
                              -1.0,
                              0.1,
                              0.5,
                              100.0,
                              123.456,
                              1e-5,
                              1.5e20,
                              1e16,
                              9.999999e15,
                              1e-300,
                              5e-324,
                              std::numeric_limits<double>::max(),
                              2.2250738585072014e-308,
                              1.0 / 3.0,
                              12345678901234567890.0,
                              0.000123,
                              1e22,
                              1e23};
    for (double v : doubles)
        EXPECT_EQ(FloatText::ScientificPortable(v), LibraryScientific(v)) << v;
    const float floats[] = {0.0f,        1.0f, 0.1f,   3.4028235e38f, 1e-45f, 1.17549435e-38f,
                            16777216.0f, 0.3f, 7.0e-4f};
    for (float v : floats)
        EXPECT_EQ(FloatText::ScientificPortable(v), LibraryScientific(v)) << v;
    // Random bit patterns cover the digit counts and exponents the table does not.
    std::mt19937_64 rng(7);
    for (int i = 0; i < 20000; ++i) {
        uint64_t bits = rng();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (std::isfinite(d)) {
            ASSERT_EQ(FloatText::ScientificPortable(d), LibraryScientific(d)) << d;
        }
        uint32_t fbits = static_cast<uint32_t>(bits >> 17);
        float f;
        std::memcpy(&f, &fbits, sizeof f);
        if (std::isfinite(f)) {
            ASSERT_EQ(FloatText::ScientificPortable(f), LibraryScientific(f)) << f;
        }
    }
}

TEST(FloatText, ParseMatchesTheLibrary) {
    const char* texts[] = {
        "0",     "-0",      "1",     "1.",        ".5",      "-.5",      "0.1",          "123.456",
        "1e5",   "1E5",     "1e+5",  "1e-5",      "1e",      "1e+",      "e5",           "+1",
        " 1",    "1 ",      "inf",   "nan",       "0x10",    "1.2.3",    "--1",          "-",
        ".",     "",        "1e400", "-1e400",    "1e-400",  "4.9e-324", "3.4028236e38", "1e-46",
        "00012", "1.5e-3x", "INF",   "-Infinity", "infinit", "nan",      "-NaN",         "nanx"};
    for (const char* t : texts) {
        auto mine = FloatText::ParsePortable<double>(t), theirs = LibraryParse<double>(t);
        ASSERT_EQ(mine.has_value(), theirs.has_value()) << "double '" << t << "'";
        if (mine) {
            EXPECT_TRUE(SameBits(*mine, *theirs) || (std::isnan(*mine) && std::isnan(*theirs))) << t;
        }
        auto mineF = FloatText::ParsePortable<float>(t), theirsF = LibraryParse<float>(t);
        ASSERT_EQ(mineF.has_value(), theirsF.has_value()) << "float '" << t << "'";
        if (mineF) {
            EXPECT_TRUE(SameBits(*mineF, *theirsF) || (std::isnan(*mineF) && std::isnan(*theirsF))) << t;
        }
    }
    // Every shortest text reads back as the value it came from.
    std::mt19937_64 rng(11);
    for (int i = 0; i < 5000; ++i) {
        uint64_t bits = rng();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (!std::isfinite(d)) continue;
        auto back = FloatText::ParsePortable<double>(FloatText::ScientificPortable(d));
        ASSERT_TRUE(back && SameBits(*back, d)) << d;
    }
}
