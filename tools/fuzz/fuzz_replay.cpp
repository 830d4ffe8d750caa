// Fuzz target for the replay reader: any bytes are either refused with one line or read into a
// replay that writes out and reads back to the same bytes. Checked every time:
// - nothing crashes, leaks or reads out of bounds (the sanitizers), and no input makes the reader
//   allocate beyond the caps (libFuzzer's -rss_limit_mb and -malloc_limit_mb);
// - a refusal is one non-empty line;
// - what is read is written again and read back identically.
// Inputs that do not start with the replay header are also tried as a body behind a good header,
// so the fuzzer reaches the body's reader without having to find a CRC-32 first.
#include "app/ReplayFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <zlib.h>

namespace {
[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "fuzz_replay: %s\n%s\n", what, detail.substr(0, 4000).c_str());
    std::abort();
}

std::string Wrapped(std::string_view body) {
    uLongf size = compressBound(static_cast<uLong>(body.size()));
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(body.data()),
                  static_cast<uLong>(body.size()), 1) != Z_OK)
        return {};
    packed.resize(size);
    std::string out(ReplayFile::MAGIC, sizeof ReplayFile::MAGIC);
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>(v >> (8 * i)));
    };
    u32(ReplayFile::VERSION);
    u32(static_cast<uint32_t>(packed.size()));
    u32(static_cast<uint32_t>(body.size()));
    u32(static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
    return out + packed;
}

void Check(std::string_view bytes) {
    std::string why;
    auto replay = ReplayFile::Decode(bytes, why);
    if (!replay) {
        if (why.empty() || why.find('\n') != std::string::npos) Fail("a refusal is not one line", why);
        return;
    }
    const std::string again = replay->Encode();
    std::string why2;
    auto back = ReplayFile::Decode(again, why2);
    if (!back) Fail("a replay that was read does not read back once written", why2);
    if (back->Encode() != again) Fail("a replay read back writes out differently", "");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes);
    if (size < sizeof ReplayFile::MAGIC ||
        std::memcmp(data, ReplayFile::MAGIC, sizeof ReplayFile::MAGIC) != 0)
        Check(Wrapped(bytes));
    return 0;
}
