// Pictures from the network are bounded before anything is decoded: the image data must
// inflate to exactly what the header's size says (a tiny file that inflates to hundreds of
// megabytes used to hold the frame for half a second per flag), and decoding shares a budget
// per frame so a long ranking does not decode every flag in one frame.
#include "ui/FlagLoader.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

std::string Chunk(const std::string& type, const std::string& data) {
    auto be = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    const std::string body = type + data;
    return be(uint32_t(data.size())) + body +
           be(uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

// A PNG whose image data is `raw` zero bytes (filter "none", black pixels: valid in any layout).
std::string Png(uint32_t w, uint32_t h, uint8_t colorType, uint8_t interlace, size_t raw) {
    std::string header;
    for (uint32_t v : {w, h})
        header += std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    header += std::string{char(8), char(colorType), char(0), char(0), char(interlace)};
    const std::string zeros(raw, '\0');
    uLongf size = compressBound(uLong(zeros.size()));
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(zeros.data()),
              uLong(zeros.size()), 9);
    packed.resize(size);
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", packed) +
           Chunk("IEND", "");
}

TEST(FlagLoader, OnlyImageDataOfTheSizeTheHeaderGivesIsDecoded) {
    struct Case {
        const char* why;
        std::string png;
        bool shown;
    };
    const Case cases[] = {
        {"a 64x42 RGB flag", Png(64, 42, 2, 0, 42 * (1 + 64 * 3)), true},
        // Adam7, pass by pass: 9 + 9 + 17 + 26 + 58 + 100 + 159 bytes of rows.
        {"an interlaced 13x7 RGBA picture", Png(13, 7, 6, 1, 378), true},
        {"the same, one row byte long", Png(13, 7, 6, 1, 379), false},
        {"a gray picture one byte short", Png(64, 42, 0, 0, 42 * 65 - 1), false},
        {"a 64x42 flag whose data inflates to 8 MB", Png(64, 42, 2, 0, 8 << 20), false},
        {"one byte too many", Png(64, 42, 2, 0, 42 * (1 + 64 * 3) + 1), false},
    };
    for (const Case& c : cases) {
        std::unique_ptr<engine::Sprite> sprite = FlagLoader::Decode(c.png, c.why);
        EXPECT_EQ(sprite != nullptr, c.shown) << c.why;
    }
}

TEST(FlagLoader, DecodingSharesABudgetPerFrame) {
    FlagLoader::ResetDecodeBudget();
    const size_t flag = 42 * (1 + 64 * 3);
    int decoded = 0;
    while (FlagLoader::TakeDecodeBudget(flag, 7))
        ++decoded;
    EXPECT_GT(decoded, 10) << "a few rows of flags fit in one frame";
    EXPECT_LT(decoded, 200) << "a whole ranking does not";
    EXPECT_TRUE(FlagLoader::TakeDecodeBudget(flag, 8)) << "the next frame has a budget again";
    // The largest picture allowed is never held back for ever: it goes first in a frame.
    EXPECT_TRUE(FlagLoader::TakeDecodeBudget(FlagLoader::MAX_INFLATED, 9));
    EXPECT_FALSE(FlagLoader::TakeDecodeBudget(flag, 9));
}

} // namespace
