/*
 * Turns the bytes of a WAV or Ogg Vorbis file into a clip that knows its rate, channels and length
 * before it is played. Load finds and reads the file and hands the bytes to FromBytes, which picks
 * a probe by the leading signature and builds a clip only if the probe succeeds. The cache behind
 * Load owns its clips, so callers get plain pointers they must not delete.
 */
#include "engine/AudioClip.h"

#include "engine/AudioSystem.h"
#include "engine/Content.h"
#include "engine/Log.h"

#include <SDL2/SDL.h>
#include <atomic>
#include <cstring>
#include <unordered_map>

namespace engine {

namespace {

// Counting starts at 1, so 0, the default of _id, never belongs to a finished clip.
std::atomic<uint64_t> g_nextClipId{1};

// Clips by content root and path; a failed path is remembered as null so it is logged once.
std::unordered_map<std::string, std::unique_ptr<AudioClip>>& Cache() {
    static std::unordered_map<std::string, std::unique_ptr<AudioClip>> cache;
    return cache;
}

uint32_t ReadU32(const unsigned char* p) {
    // Built byte by byte, lowest first, so the host's byte order and alignment do not matter: 44
    // AC 00 00 (hex) gives 44100.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
int64_t ReadI64(const unsigned char* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = v << 8 | p[i];
    return static_cast<int64_t>(v);
}

struct Probe {
    int Frequency = 0;
    int Channels = 0;
    float Length = 0.0f;
};

// SDL reads every WAV encoding it knows (PCM, float, ADPCM, ...); the length comes from the
// decoded size, and a damaged file is refused here rather than at the first play.
bool ProbeWav(const std::string& bytes, Probe& out, std::string& error) {
    // SDL reads straight from this memory without copying it, so bytes must outlive the load
    // below.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec wav{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close rw, on failure too, so no path here frees it.
    if (!SDL_LoadWAV_RW(rw, 1, &wav, &buffer, &length)) {
        error = SDL_GetError();
        return false;
    }
    SDL_FreeWAV(buffer);
    // Bytes for one sample across all channels: 16-bit stereo gives 16 / 8 * 2 = 4, so 176400
    // decoded bytes at 44100 Hz last 1 second.
    int frameBytes = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
    out.Frequency = wav.freq;
    out.Channels = wav.channels;
    out.Length = frameBytes > 0 && wav.freq > 0 ? float(double(length) / frameBytes / wav.freq) : 0.0f;
    return true;
}

// Ogg Vorbis: the first page carries the identification header (channels, rate); the last
// page's granule position is the number of samples. Decoding waits for the mixer.
bool ProbeOgg(const std::string& bytes, Probe& out, std::string& error) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    constexpr size_t PAGE_HEADER = 27;
    if (size < PAGE_HEADER || std::memcmp(data, "OggS", 4) != 0) {
        error = "not an Ogg file";
        return false;
    }
    // Byte 26 counts the segment table's one-byte entries, and the page body follows that table:
    // with one segment it starts at 28.
    const size_t segments = data[26];
    const size_t body = PAGE_HEADER + segments;
    // Identification packet: type 1, "vorbis", version (4), channels (1), rate (4).
    if (size < body + 16 || data[body] != 1 || std::memcmp(data + body + 1, "vorbis", 6) != 0) {
        error = "not an Ogg Vorbis stream";
        return false;
    }
    const uint32_t serial = ReadU32(data + 14);
    out.Channels = data[body + 11];
    out.Frequency = static_cast<int>(ReadU32(data + body + 12));
    if (out.Channels == 0 || out.Frequency <= 0) {
        error = "bad Vorbis header";
        return false;
    }
    // The last page of this stream with a granule position.
    for (size_t at = size - PAGE_HEADER; at > 0; --at) {
        // The search runs backwards from 27 bytes before the end, so every header field read below
        // stays inside the buffer.
        if (data[at] != 'O' || std::memcmp(data + at, "OggS", 4) != 0) continue;
        // "OggS" can also turn up by chance in audio data or head a page of another stream; the
        // version byte and serial number sort those out.
        if (data[at + 4] != 0 || ReadU32(data + at + 14) != serial) continue;
        int64_t granule = ReadI64(data + at + 6);
        // A position of -1 marks a page on which no packet ends, so an earlier page has to supply
        // the count.
        if (granule < 0) continue;
        // 88200 samples at 44100 Hz give 2 seconds. If no page qualifies, the length stays 0 and
        // the clip is still accepted.
        out.Length = float(double(granule) / out.Frequency);
        break;
    }
    return true;
}

} // namespace

AudioClip::~AudioClip() {
    // Ids are not reused, so whatever the mixer holds under this one would serve no later clip.
    AudioSystem::ForgetClip(_id);
}

std::unique_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::string bytes, std::string& error) {
    Probe probe;
    Format format;
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
        std::memcmp(bytes.data() + 8, "WAVE", 4) == 0) {
        format = Format::WAV;
        if (!ProbeWav(bytes, probe, error)) return nullptr;
    } else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        format = Format::OGG;
        if (!ProbeOgg(bytes, probe, error)) return nullptr;
    } else {
        error = bytes.empty() ? "empty file" : "neither WAV nor Ogg Vorbis";
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<AudioClip> clip(new AudioClip());
    clip->_name = std::move(name);
    clip->_bytes = std::move(bytes);
    clip->_format = format;
    clip->_length = probe.Length;
    clip->_frequency = probe.Frequency;
    clip->_channels = probe.Channels;
    clip->_id = g_nextClipId++;
    return clip;
}

AudioClip* AudioClip::Load(std::string_view contentPath) {
    // The root is part of the key, so after a change of content root the same path is looked up
    // afresh.
    std::string key = Content::Root().string() + '|' + std::string(contentPath);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second.get();

    std::unique_ptr<AudioClip> clip;
    auto file = Content::Find(contentPath, {".wav", ".ogg"});
    std::string bytes;
    if (file.empty()) {
        Log::Error("audio clip '{}' not found under {} (.wav, .ogg)", contentPath, Content::Root().string());
    } else if (!Content::ReadFile(file, bytes)) {
        Log::Error("audio clip '{}' cannot be read: {}", contentPath, file.string());
    } else {
        std::string error;
        clip = FromBytes(std::string(contentPath), std::move(bytes), error);
        if (!clip) Log::Error("audio clip '{}' is unreadable ({}): {}", contentPath, file.string(), error);
    }
    // Taken before the move, which leaves clip null. The pointer stays valid when the map grows,
    // because only the owning unique_ptr moves.
    AudioClip* raw = clip.get();
    cache[key] = std::move(clip);
    return raw;
}

} // namespace engine
