#pragma once
// Where the online services are, and who the player is on them. Read once from online.json in
// the data directory, then overridden by the command line (--game-server, --ip-lookup,
// --flag-server) or, below that, the environment (SKYVANE_GAME_SERVER, SKYVANE_IP_LOOKUP,
// SKYVANE_FLAG_SERVER). Every address is empty by default: a fresh game makes no request.
//
//   { "GameServer": "http://127.0.0.1:8080",      // its /orvane-server/*.php endpoints
//     "IpLookup":   "http://127.0.0.1:8080",      // its /json/ country lookup
//     "FlagServer": "http://127.0.0.1:8080/flags", // its /<cc>/flat/64.png pictures
//     "PlayerName": "PILOT",
//     "TimeoutSeconds": 10,
//     "LeaderboardLevel": "level", "LeaderboardScore": "score" }
//
// An address must be http:// or https:// with no spaces or control characters; anything else
// is logged and left empty. A trailing '/' is dropped.
#include <filesystem>
#include <optional>
#include <string>

struct OnlineSettings {
    static constexpr const char* FILE_NAME = "online.json";
    static constexpr double MIN_TIMEOUT = 0.1;
    static constexpr double MAX_TIMEOUT = 60.0;
    static constexpr size_t MAX_NAME = 32;

    std::string GameServer;
    std::string IpLookup;
    std::string FlagServer;
    std::string PlayerName = "PILOT";
    double TimeoutSeconds = 10.0;
    std::string LeaderboardLevel = "level";
    std::string LeaderboardScore = "score";

    // What the command line (or its environment fallback) said; applied over the file.
    struct Overrides {
        std::optional<std::string> GameServer, IpLookup, FlagServer;
    };

    // The file in `dataDir` (missing: defaults), then `overrides`.
    static OnlineSettings Load(const std::filesystem::path& dataDir, const Overrides& overrides);
    // The settings in use: loaded on first use from the preference store's data directory and
    // the overrides set by start-up.
    static const OnlineSettings& Current();
    static void SetOverrides(Overrides overrides);
    // Replaces the settings in use (tests, a settings screen).
    static void SetCurrent(const OnlineSettings& settings);
    // Forgets the settings in use, so the next Current() reads them again.
    static void Reset();

    // `text` as a base address ("" when it is not an acceptable http(s) address).
    static std::string CleanAddress(const std::string& text, const char* what);
};
