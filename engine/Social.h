#pragma once
// The platform's play-games service: sign-in, score reports and the leaderboard screen. A
// phone build installs its store's service; the desktop uses LocalSocialPlatform, which
// keeps the scores in the data directory. Everything runs on the main thread; callbacks may
// come at once or later.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class SocialPlatform {
public:
    virtual ~SocialPlatform() = default;
    // Signs the local user in; `done` is called once with the outcome.
    virtual void Authenticate(std::function<void(bool)> done) = 0;
    virtual bool IsAuthenticated() const = 0;
    // Reports `score` to the leaderboard `board`; `done` (may be empty) gets the outcome.
    virtual void ReportScore(int64_t score, const std::string& board, std::function<void(bool)> done) = 0;
    virtual void ShowLeaderboardUI() = 0;
};

class Social {
public:
    // The installed service; a LocalSocialPlatform on the data directory until another is set.
    static SocialPlatform& Active();
    // Installs a service (null goes back to the local one).
    static void SetActive(std::unique_ptr<SocialPlatform> platform);
};

} // namespace engine
