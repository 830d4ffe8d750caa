#pragma once
// A replay: everything a run needs to be played again exactly, frame for frame. The run starts
// from the save the data directory held (the parts, levels, ranks, cards, drones and boosters all
// live in it), the seed, the wall clock and the run's options; then come the frames where the
// input changed (what each input source reported) or where a window's frame did not last exactly
// 1/60 s, a digest of the game's state every second, and the result the run ended with.
//
// On disk: "SKYVREPL", the format version, the body's packed and unpacked sizes and its CRC-32
// (all little-endian 32-bit), then the body packed with zlib. Reading refuses anything that is
// not exactly that, with one line saying why; every size and count is capped before anything is
// allocated for it.
#include "engine/InputSource.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ReplayFrame {
    uint32_t Frame = 0;
    std::optional<float> Length; // this frame's length when it was not the one before
    // What each input source reported, for the sources that reported something new.
    std::array<std::optional<engine::RawInput>, 3> Sources;
};

struct ReplayFile {
    static constexpr char MAGIC[8] = {'S', 'K', 'Y', 'V', 'R', 'E', 'P', 'L'};
    static constexpr uint32_t VERSION = 1;
    static constexpr uint32_t MAX_PACKED = 64u << 20;
    static constexpr uint32_t MAX_BODY = 128u << 20;
    static constexpr uint32_t MAX_SAVE = 16u << 20;
    static constexpr uint32_t MAX_TEXT = 64u << 10;
    static constexpr uint32_t MAX_FRAMES = 1u << 26; // about 310 hours at 60 frames a second
    static constexpr uint32_t MAX_CONTACTS = 16;
    static constexpr uint32_t HASH_EVERY = 60; // frames between two state digests

    std::string BuildVersion;
    uint64_t Seed = 0;
    std::string Clock; // YYYY-MM-DDTHH:MM:SS, the local wall clock at start-up
    int32_t Stage = 0; // 0: the run went through the game's screens (no straight match)
    int32_t Mode = 0;
    bool Endless = false;
    int32_t PartLevel = -1;
    int32_t PartRank = -1;
    bool Autopilot = false; // the finger it flew with is in the frames
    int32_t ScreenWidth = 720;
    int32_t ScreenHeight = 1280;
    std::string Save; // prefs.json as the run found it (empty: a fresh game)
    uint32_t FrameCount = 0;
    float FirstLength = 1.0f / 60.0f; // the length of frame 0 (later ones change in Frames)
    std::vector<ReplayFrame> Frames;  // in frame order
    std::vector<uint64_t> Hashes;     // Hashes[i]: the state after frame (i + 1) * HASH_EVERY - 1
    std::string Result;               // the match statistics' JSON line the run ended with
    int32_t Score = 0;                // of the result, for the list of kept replays

    std::string Encode() const;
    // The replay, or nullopt with `error` set to one line.
    static std::optional<ReplayFile> Decode(std::string_view bytes, std::string& error);
    static std::optional<ReplayFile> Load(const std::filesystem::path& file, std::string& error);
    bool Write(const std::filesystem::path& file) const;
};
