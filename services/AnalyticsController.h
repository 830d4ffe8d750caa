#pragma once
// The analytics sink the whole game reports to. No analytics service is connected: every call
// records nothing and leaves one debug line, so the events can be followed in the log.
#include "data/EventParam.h"
#include "engine/Component.h"

#include <string>
#include <vector>

class AnalyticsController : public engine::Component {
    SKYVANE_COMPONENT(AnalyticsController)
public:
    static constexpr const char* WATCH_ADS = "watch_ads";
    static constexpr const char* WATCH_ADS_TYPE = "type";
    static constexpr const char* WIN_GAME = "win_game";
    static constexpr const char* LOSE_GAME = "lose_game";
    static constexpr const char* STAR_GAME_NORMAL = "start_game";
    static constexpr const char* STAR_GAME_ENDLESS = "start_game_endless";
    static constexpr const char* USE_SECOND_CHANGE = "use_second_change";
    static constexpr const char* LEVEL = "level";
    static constexpr const char* MODE = "mode";

    void LogEvent(const std::string& eventName);
    void LogEvent(const std::string& eventName, const std::string& paramName, const std::string& paramValue);
    void LogEvent(const std::string& eventName, const std::string& paramName, float paramValue);
    void LogEvent(const std::string& eventName, const std::string& subName,
                  const std::vector<EventParam>& eventParams);
    // value: the price rounded to an integer.
    void LogEventPurchase(const std::string& productID, int value);
    void FBLogEvent(const std::string& eventName, const std::vector<EventParam>& eventParams);
    void FBLogEvent(const std::string& eventName, const std::string& paramName, float paramValue);
};
