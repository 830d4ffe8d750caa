#pragma once
// The desktop's play-games service: sign-in always succeeds, each leaderboard keeps its best
// scores in leaderboards.json in the data directory (written atomically), and the leaderboard
// screen is whatever the game registers with SetScreen (a dialog listing Boards()).
#include "engine/Social.h"

#include <filesystem>
#include <map>
#include <vector>

namespace engine {

class LocalSocialPlatform : public SocialPlatform {
public:
    // Best scores kept per leaderboard, highest first.
    static constexpr size_t KEPT_SCORES = 10;
    static constexpr const char* FILE_NAME = "leaderboards.json";

    // `dataDir` empty: the scores live in memory only.
    explicit LocalSocialPlatform(std::filesystem::path dataDir);

    void Authenticate(std::function<void(bool)> done) override;
    bool IsAuthenticated() const override { return _authenticated; }
    void ReportScore(int64_t score, const std::string& board, std::function<void(bool)> done) override;
    void ShowLeaderboardUI() override;

    const std::map<std::string, std::vector<int64_t>>& Boards() const { return _boards; }
    int ScreensShown() const { return _screensShown; }

    // The game's leaderboard screen (one per process).
    static void SetScreen(std::function<void()> show);

private:
    void Load();
    bool Write() const;

    std::filesystem::path _file;
    std::map<std::string, std::vector<int64_t>> _boards;
    bool _authenticated = false;
    int _screensShown = 0;
};

} // namespace engine
