/*
 * Packs a recorded run into one checksummed block and turns such a block back into a run, giving a
 * one-line reason when it is refused. Encoding writes the body through Writer, compresses it and
 * puts a header in front; decoding checks the header, unpacks, compares the checksum and reads the
 * fields back through Reader. Loading and writing files wrap those two steps. The body's layout
 * exists only as the sequence of calls on each side, so a change to one side needs the same change
 * on the other.
 */
#include "app/ReplayFile.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <zlib.h>

namespace {
// 24 bytes: the 8-byte mark, then version, packed size, body size and CRC at offsets 8, 12, 16 and
// 20.
constexpr size_t HEADER = 8 + 4 * 4;

class Writer {
public:
    std::string Out;
    void U8(uint8_t v) { Out.push_back(static_cast<char>(v)); }
    void U32(uint32_t v) {
        // Lowest byte first whatever the machine's own order: 0x01020304 goes out as 04 03 02 01.
        for (int i = 0; i < 4; ++i)
            U8(static_cast<uint8_t>(v >> (8 * i)));
    }
    void U64(uint64_t v) {
        for (int i = 0; i < 8; ++i)
            U8(static_cast<uint8_t>(v >> (8 * i)));
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    // The float's bits as they are (memcpy: std::bit_cast is missing from some libraries).
    void F32(float v) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        U32(bits);
    }
    // The byte count goes first, so the text may hold zeros and line breaks.
    void Text(const std::string& s) {
        U32(static_cast<uint32_t>(s.size()));
        Out += s;
    }
};

// Reads the body; the first fault sticks and every later read returns zeros.
class Reader {
public:
    // Keeps only a view: the bytes passed in have to outlive the Reader.
    explicit Reader(std::string_view in) : _in(in) {}
    std::string Error;
    bool Ok() const { return Error.empty(); }
    bool AtEnd() const { return _at == _in.size(); }
    void Fail(const std::string& why) {
        if (Error.empty()) Error = why;
    }
    uint8_t U8() {
        if (!Need(1)) return 0;
        return static_cast<uint8_t>(_in[_at++]);
    }
    // Input that ends inside the number leaves the bytes already read in the result, so a value
    // counts only while Ok() holds.
    uint32_t U32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(U8()) << (8 * i);
        return v;
    }
    uint64_t U64() {
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i)
            v |= static_cast<uint64_t>(U8()) << (8 * i);
        return v;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    bool Bool(const char* what) {
        uint8_t v = U8();
        if (v > 1) Fail(std::string(what) + " is neither 0 nor 1");
        return v == 1;
    }
    // Refuses infinities and not-a-number, so later range checks compare ordinary numbers. Gives 0
    // once a fault is noted, even an earlier one.
    float F32(const char* what) {
        const uint32_t bits = U32();
        float v = 0.0f;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v)) Fail(std::string(what) + " is not a finite number");
        return Ok() ? v : 0.0f;
    }
    // The length is held against the cap, then against the bytes left, before the string is built,
    // so a false length costs no memory.
    std::string Text(const char* what, uint32_t cap) {
        uint32_t size = U32();
        if (size > cap)
            Fail(std::string(what) + " is " + std::to_string(size) + " bytes, more than " +
                 std::to_string(cap));
        if (!Ok() || !Need(size)) return {};
        std::string s(_in.substr(_at, size));
        _at += size;
        return s;
    }
    size_t Left() const { return _in.size() - _at; }

private:
    bool Need(size_t n) {
        if (!Ok()) return false;
        // _at never passes the end, so this subtraction cannot wrap; _at + n could where size_t
        // has 32 bits.
        if (_in.size() - _at < n) {
            Fail("the replay ends too early");
            return false;
        }
        return true;
    }
    std::string_view _in;
    size_t _at = 0;
};

// Has to match GetInput field for field. Two contacts take 1 + 2 * 17 + 21 = 56 bytes.
void PutInput(Writer& w, const engine::RawInput& in) {
    w.U8(static_cast<uint8_t>(in.Contacts.size()));
    for (const auto& c : in.Contacts) {
        w.U64(static_cast<uint64_t>(c.Id));
        w.F32(c.Position.x);
        w.F32(c.Position.y);
        w.U8(c.Steer ? 1 : 0);
    }
    w.U32(in.MouseButtons);
    w.U8(in.MouseMoved ? 1 : 0);
    w.F32(in.MousePosition.x);
    w.F32(in.MousePosition.y);
    w.F32(in.Scroll.x);
    w.F32(in.Scroll.y);
}

// After a fault the input comes back half filled; Decode drops it, because it checks Ok() before
// returning the replay.
engine::RawInput GetInput(Reader& r) {
    engine::RawInput in;
    const uint32_t contacts = r.U8();
    if (contacts > ReplayFile::MAX_CONTACTS) {
        r.Fail("a frame has " + std::to_string(contacts) + " fingers, more than " +
               std::to_string(ReplayFile::MAX_CONTACTS));
        return in;
    }
    for (uint32_t i = 0; i < contacts && r.Ok(); ++i) {
        engine::RawInput::Contact c;
        c.Id = static_cast<int64_t>(r.U64());
        c.Position.x = r.F32("a finger's position");
        c.Position.y = r.F32("a finger's position");
        c.Steer = r.Bool("a finger's steering flag");
        in.Contacts.push_back(c);
    }
    in.MouseButtons = r.U32();
    in.MouseMoved = r.Bool("the mouse-moved flag");
    in.MousePosition.x = r.F32("the mouse position");
    in.MousePosition.y = r.F32("the mouse position");
    in.Scroll.x = r.F32("the scroll");
    in.Scroll.y = r.F32("the scroll");
    return in;
}

// The caller guarantees four bytes from `at`; Decode calls it only once the whole header is known
// to be there.
uint32_t ReadU32(std::string_view bytes, size_t at) {
    uint32_t v = 0;
    // The step through uint8_t matters where char is signed: 0xFF would otherwise widen to
    // 0xFFFFFFFF and overwrite the higher bytes.
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
    return v;
}

bool ValidLength(float v) {
    return std::isfinite(v) && v >= 0.0f && v <= 10.0f;
}
} // namespace

// Gives an empty string when zlib fails. A good result holds at least the header, so Write can
// take empty as failure.
std::string ReplayFile::Encode() const {
    Writer b;
    b.Text(BuildVersion);
    b.U64(Seed);
    b.Text(Clock);
    b.I32(Stage);
    b.I32(Mode);
    b.U8(Endless ? 1 : 0);
    b.I32(PartLevel);
    b.I32(PartRank);
    b.U8(Autopilot ? 1 : 0);
    b.I32(ScreenWidth);
    b.I32(ScreenHeight);
    b.Text(Save);
    b.U32(FrameCount);
    b.F32(FirstLength);
    b.U32(static_cast<uint32_t>(Frames.size()));
    for (const ReplayFrame& f : Frames) {
        // Bit 0 says a length follows, bits 1 to 3 say which sources follow: a length and source 1
        // give 1 | 4 = 5.
        uint8_t flags = f.Length ? 1 : 0;
        for (int s = 0; s < 3; ++s)
            if (f.Sources[s]) flags |= static_cast<uint8_t>(2u << s);
        b.U32(f.Frame);
        b.U8(flags);
        if (f.Length) b.F32(*f.Length);
        for (int s = 0; s < 3; ++s)
            if (f.Sources[s]) PutInput(b, *f.Sources[s]);
    }
    b.U32(static_cast<uint32_t>(Hashes.size()));
    for (uint64_t h : Hashes)
        b.U64(h);
    b.Text(Result);
    b.I32(Score);

    // packedSize goes in as the room available and comes back as the bytes used, hence the resize
    // after packing.
    uLongf packedSize = compressBound(static_cast<uLong>(b.Out.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(b.Out.data()), static_cast<uLong>(b.Out.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return {};
    packed.resize(packedSize);
    // Taken over the unpacked body, so Decode can compare it only after unpacking.
    const uint32_t crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(b.Out.data()), static_cast<uInt>(b.Out.size())));
    Writer head;
    head.Out.append(MAGIC, sizeof MAGIC);
    head.U32(VERSION);
    head.U32(static_cast<uint32_t>(packed.size()));
    head.U32(static_cast<uint32_t>(b.Out.size()));
    head.U32(crc);
    return head.Out + packed;
}

std::optional<ReplayFile> ReplayFile::Decode(std::string_view bytes, std::string& error) {
    auto fail = [&](const std::string& why) {
        error = why;
        return std::nullopt;
    };
    // Ten bytes that start with the mark are reported as a cut-off header; anything without the
    // mark is no replay at all.
    if (bytes.size() < HEADER || std::memcmp(bytes.data(), MAGIC, sizeof MAGIC) != 0)
        return bytes.size() >= sizeof MAGIC && std::memcmp(bytes.data(), MAGIC, sizeof MAGIC) == 0
                   ? fail("the replay ends inside its header")
                   : fail("not a replay file");
    const uint32_t version = ReadU32(bytes, 8);
    if (version != VERSION)
        return fail("replay format " + std::to_string(version) + ", this game reads format " +
                    std::to_string(VERSION));
    const uint32_t packedSize = ReadU32(bytes, 12), bodySize = ReadU32(bytes, 16), crc = ReadU32(bytes, 20);
    if (packedSize > MAX_PACKED || bodySize > MAX_BODY)
        return fail("the replay claims " + std::to_string(bodySize) + " bytes, more than a replay holds");
    // zlib packs at most about 1032 to 1: a larger claim is a lie, refused before allocating it.
    if (static_cast<uint64_t>(bodySize) > static_cast<uint64_t>(packedSize) * 1032 + 64)
        return fail("the replay claims " + std::to_string(bodySize) +
                    " bytes, more than its packed body holds");
    // The packed size must account for the rest of the input exactly. The subtraction cannot wrap,
    // as the header's length was checked above.
    if (bytes.size() - HEADER != packedSize)
        return fail(bytes.size() - HEADER < packedSize ? "the replay ends too early"
                                                       : "the replay has bytes after its end");
    std::string body(bodySize, '\0');
    uLongf got = bodySize;
    // A stream that unpacks to less than the header claims still returns Z_OK, so the size is
    // compared as well.
    if (uncompress(reinterpret_cast<Bytef*>(body.data()), &got,
                   reinterpret_cast<const Bytef*>(bytes.data() + HEADER), packedSize) != Z_OK ||
        got != bodySize)
        return fail("the replay's packed body is damaged");
    if (static_cast<uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))) != crc)
        return fail("the replay's checksum does not match");

    Reader r(body);
    ReplayFile f;
    f.BuildVersion = r.Text("the build version", 64);
    f.Seed = r.U64();
    f.Clock = r.Text("the clock", 32);
    f.Stage = r.I32();
    f.Mode = r.I32();
    f.Endless = r.Bool("the endless flag");
    f.PartLevel = r.I32();
    f.PartRank = r.I32();
    f.Autopilot = r.Bool("the autopilot flag");
    f.ScreenWidth = r.I32();
    f.ScreenHeight = r.I32();
    f.Save = r.Text("the save", MAX_SAVE);
    f.FrameCount = r.U32();
    f.FirstLength = r.F32("the first frame's length");
    // Asked before the range checks, so that a cut-off body is reported as such and not as an odd
    // value.
    if (!r.Ok()) return fail(r.Error);
    // -1 is the part fields' default and stays allowed. An endless run must carry stage 0.
    if (f.Stage < 0 || f.Stage > 50 || f.Mode < 0 || f.Mode > 2 || f.PartLevel < -1 || f.PartLevel > 100 ||
        f.PartRank < -1 || f.PartRank > 2 || (f.Endless && f.Stage != 0))
        return fail("the replay's match options are out of range");
    if (f.ScreenWidth < 1 || f.ScreenHeight < 1 || f.ScreenWidth > 8192 || f.ScreenHeight > 8192)
        return fail("the replay's screen size is out of range");
    // Checked before the lists are read, because this count also limits how many input records and
    // digests are accepted.
    if (f.FrameCount > MAX_FRAMES)
        return fail("the replay has " + std::to_string(f.FrameCount) + " frames, more than " +
                    std::to_string(MAX_FRAMES));
    if (!ValidLength(f.FirstLength)) return fail("a frame's length is out of range");
    // With 52 bytes left, for example, at most 52 / 5 = 10 records are believed.
    const uint32_t records = r.U32();
    // Every record takes at least five bytes: a count beyond what is left is a lie.
    if (records > f.FrameCount || records > r.Left() / 5)
        return fail("the replay claims " + std::to_string(records) + " input frames, more than it holds");
    f.Frames.reserve(records);
    for (uint32_t i = 0; i < records && r.Ok(); ++i) {
        ReplayFrame rec;
        rec.Frame = r.U32();
        const uint8_t flags = r.U8();
        // Encode writes flags 0 for a record with neither length nor input, so such a record must
        // not be put into Frames.
        if (flags > 15 || flags == 0) r.Fail("an input frame has unknown flags");
        // Frame numbers must rise strictly: a repeated number is refused like a backward one.
        if (rec.Frame >= f.FrameCount || (!f.Frames.empty() && rec.Frame <= f.Frames.back().Frame))
            r.Fail("the input frames are out of order");
        if (!r.Ok()) break;
        if (flags & 1) {
            rec.Length = r.F32("a frame's length");
            if (r.Ok() && !ValidLength(*rec.Length)) r.Fail("a frame's length is out of range");
        }
        // Sources follow in index order, the order Encode wrote them. A fault ends the loop, and
        // the check after the records refuses the whole replay.
        for (int s = 0; s < 3 && r.Ok(); ++s)
            if (flags & (2u << s)) rec.Sources[s] = GetInput(r);
        f.Frames.push_back(std::move(rec));
    }
    if (!r.Ok()) return fail(r.Error);
    // Only full intervals have a digest: 150 frames allow 150 / 60 = 2. Each takes eight bytes, so
    // the loop below cannot run out of input.
    const uint32_t hashes = r.U32();
    if (hashes > f.FrameCount / HASH_EVERY || hashes > r.Left() / 8)
        return fail("the replay claims " + std::to_string(hashes) + " state digests, more than it holds");
    f.Hashes.reserve(hashes);
    for (uint32_t i = 0; i < hashes; ++i)
        f.Hashes.push_back(r.U64());
    f.Result = r.Text("the result", MAX_TEXT);
    f.Score = r.I32();
    if (!r.Ok()) return fail(r.Error);
    if (!r.AtEnd()) return fail("the replay has bytes after its end");
    return f;
}

// The error texts leave out the file's name; the caller puts it in front.
std::optional<ReplayFile> ReplayFile::Load(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "cannot be read (" + ec.message() + ")";
        return std::nullopt;
    }
    // Judged from the size on disk, before the buffer for the file is allocated.
    if (size > HEADER + MAX_PACKED) {
        error = "is " + std::to_string(size) + " bytes, larger than any replay";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<size_t>(size), '\0');
    // Also catches a file that could not be opened or that shrank since its size was taken.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        error = "cannot be read";
        return std::nullopt;
    }
    return Decode(bytes, error);
}

bool ReplayFile::Write(const std::filesystem::path& file) const {
    const std::string bytes = Encode();
    if (bytes.empty()) return false;
    std::error_code ec;
    // A failure here is not checked by itself: without the folder, the write below fails and
    // returns false.
    std::filesystem::create_directories(file.parent_path(), ec);
    // Written beside and renamed over, so a crash never leaves half a replay under the name.
    auto temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
            // Closed before the removal; on the good path the end of the block closes it before
            // the rename.
            out.close();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    // Until this succeeds, a replay already under the name stays as it was.
    std::filesystem::rename(temp, file, ec);
    if (!ec) return true;
    std::filesystem::remove(temp, ec);
    return false;
}
