#include "ui/FlagLoader.h"

#include "engine/GameObject.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "services/APIHelper.h"
#include "services/OnlineSettings.h"

#include <initializer_list>
#include <zlib.h>

namespace {

// The uint8_t step keeps bytes from 0x80 up from being sign-extended. The caller must make sure at
// + 3 is inside the string.
uint32_t BigEndian(const std::string& b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}

// Bytes of one row of `width` pixels of `bits` bits, with its filter byte; 0 for no pixels.
size_t RowBytes(uint64_t width, uint64_t bits) {
    return width ? size_t(1 + (width * bits + 7) / 8) : 0;
}

// Bits a pixel for a colour type and depth a decoder accepts; 0 for any other pair.
int PixelBits(uint8_t colorType, uint8_t depth) {
    auto depthIn = [depth](std::initializer_list<int> ok) {
        for (int d : ok)
            if (d == depth) return true;
        return false;
    };
    switch (colorType) {
    case 0:
        return depthIn({1, 2, 4, 8, 16}) ? depth : 0; // gray
    case 2:
        return depthIn({8, 16}) ? depth * 3 : 0; // RGB
    case 3:
        return depthIn({1, 2, 4, 8}) ? depth : 0; // palette
    case 4:
        return depthIn({8, 16}) ? depth * 2 : 0; // gray and alpha
    case 6:
        return depthIn({8, 16}) ? depth * 4 : 0; // RGBA
    default:
        return 0;
    }
}

// True when the zlib stream `packed` inflates to exactly `expected` bytes. Inflates into a
// small buffer and stops at the first byte past `expected`: the work is bounded by the header.
bool InflatesTo(const std::string& packed, size_t expected) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    unsigned char out[16384];
    size_t total = 0;
    int rc = Z_OK;
    while (rc == Z_OK && total <= expected) {
        z.next_out = out;
        z.avail_out = sizeof out;
        rc = inflate(&z, Z_NO_FLUSH);
        total += sizeof out - z.avail_out;
        if (rc == Z_BUF_ERROR && z.avail_in == 0) break; // the stream stops short
    }
    inflateEnd(&z);
    return rc == Z_STREAM_END && total == expected;
}

struct DecodeBudget {
    int64_t Frame = -1;
    size_t Used = 0;
};
DecodeBudget g_budget;

} // namespace

size_t FlagLoader::CheckedImageData(const std::string& bytes) {
    static const char PNG[] = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 33 || bytes.compare(0, 8, PNG, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0 ||
        BigEndian(bytes, 8) != 13)
        return 0;
    const uint32_t w = BigEndian(bytes, 16), h = BigEndian(bytes, 20);
    const uint8_t depth = uint8_t(bytes[24]), colorType = uint8_t(bytes[25]), interlace = uint8_t(bytes[28]);
    const int bits = PixelBits(colorType, depth);
    if (w == 0 || h == 0 || w > MAX_SIDE || h > MAX_SIDE || bits == 0 || interlace > 1) return 0;
    size_t expected = 0;
    if (interlace == 0) {
        expected = h * RowBytes(w, bits);
    } else {
        // Adam7: seven passes over a grid of 8x8 cells, (first column, first row, steps).
        static const int PASS[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                       {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        for (const auto& p : PASS) {
            const uint64_t pw = w > uint32_t(p[0]) ? (w - p[0] + p[2] - 1) / p[2] : 0;
            const uint64_t ph = h > uint32_t(p[1]) ? (h - p[1] + p[3] - 1) / p[3] : 0;
            expected += ph * RowBytes(pw, bits);
        }
    }
    // The image data is every IDAT chunk's bytes, in order; the chunks must lie within the file.
    std::string packed;
    for (size_t at = 8; at + 12 <= bytes.size();) {
        const uint32_t length = BigEndian(bytes, at);
        if (length > bytes.size() - at - 12) return 0;
        const std::string type = bytes.substr(at + 4, 4);
        if (type == "IDAT") packed.append(bytes, at + 8, length);
        if (type == "IEND") break;
        at += 12 + size_t(length);
    }
    return !packed.empty() && InflatesTo(packed, expected) ? expected : 0;
}

bool FlagLoader::TakeDecodeBudget(size_t inflated, int64_t frame) {
    if (frame != g_budget.Frame) {
        g_budget.Frame = frame;
        g_budget.Used = 0;
    }
    if (g_budget.Used > 0 && g_budget.Used + inflated > FRAME_BUDGET) return false;
    g_budget.Used += inflated;
    return true;
}

void FlagLoader::ResetDecodeBudget() {
    g_budget = DecodeBudget{};
}

std::unique_ptr<engine::Sprite> FlagLoader::Decode(const std::string& bytes, const std::string& name) {
    if (CheckedImageData(bytes) == 0) return nullptr;
    std::shared_ptr<engine::Texture> texture = engine::Texture::LoadImage(bytes, name);
    if (!texture || texture->Width() > MAX_SIDE || texture->Height() > MAX_SIDE) return nullptr;
    return engine::Sprite::Create(std::move(texture));
}

engine::Routine FlagLoader::LoadPicture(std::string url, engine::Ref<engine::Image> image,
                                        std::shared_ptr<engine::Sprite>& holder) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) co_return;
    engine::HttpRequest request;
    request.Url = url;
    request.TimeoutSeconds = OnlineSettings::Current().TimeoutSeconds;
    request.MaxBodyBytes = APIHelper::MAX_FLAG;
    engine::HttpTransfer transfer = engine::HttpClient::Get().Start(std::move(request));
    co_await engine::WaitUntil{[&transfer] { return transfer.Done(); }};
    const engine::HttpResponse& reply = transfer.Response();
    if (!reply.Ok) co_return;
    const size_t inflated = CheckedImageData(reply.Body);
    if (inflated == 0) co_return;
    while (!TakeDecodeBudget(inflated, engine::Time::frameCount()))
        co_await engine::NextFrame{};
    std::unique_ptr<engine::Sprite> sprite = Decode(reply.Body, url);
    engine::Image* target = image.Get();
    if (!sprite || !target) co_return;
    target->SetSprite(sprite.get());
    target->gameObject().SetActive(true);
    holder = std::move(sprite);
}

engine::Routine FlagLoader::LoadFlag(std::string country, engine::Ref<engine::Image> image,
                                     std::shared_ptr<engine::Sprite>& holder) {
    co_await engine::NextFrame{};
    // Only a two-letter code ever goes into the address.
    const std::string url = APIHelper::FlagUrl(country);
    if (url.empty()) co_return;
    co_await LoadPicture(url, image, holder);
}
