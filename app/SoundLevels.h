#pragma once
// The player's music and sound levels (0 to 1), beside the on/off switches of the save document:
// a small file of the data directory, sound.json, so older builds, which keep their own save
// document as it is, simply never see it.
//
//   { "Music": 0.8, "Sound": 1.0 }
//
// A missing, unreadable or odd file gives full levels (a number outside 0..1 is brought inside);
// the file is replaced whole (a temporary file renamed over it), so a crash never leaves half.
#include <filesystem>

struct SoundLevels {
    static constexpr const char* FILE_NAME = "sound.json";

    float Music = 1.0f;
    float Sound = 1.0f;

    static SoundLevels Load(const std::filesystem::path& dataDir);
    // False (logged) when the file cannot be written.
    static bool Save(const std::filesystem::path& dataDir, const SoundLevels& levels);

    // The levels in use: read on first use from the preference store's data directory.
    static const SoundLevels& Current();
    // Sets the levels in use and writes them (when the preference store is open).
    static void Keep(const SoundLevels& levels);
    // Forgets the levels in use (tests).
    static void Reset();
};
