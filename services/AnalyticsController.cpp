/*
 * Turns each analytics call into one debug log line and keeps no state. The overloads differ in
 * the shape of their parameters; those taking a list pass it through Params to make one text. The
 * FB variants mark their line with (fb), so the two streams can be told apart in the log.
 */
#include "services/AnalyticsController.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"

using engine::Log;

SKYVANE_REGISTER_COMPONENT(AnalyticsController);

namespace {
// Joins the pairs in list order, so level=3 and mode=1 give "level=3, mode=1"; an empty list gives
// an empty string.
std::string Params(const std::vector<EventParam>& params) {
    std::string text;
    for (const EventParam& p : params) {
        // Every pair adds at least an equals sign, so a non-empty text reliably means that a pair
        // came before.
        if (!text.empty()) text += ", ";
        text += fmt::format("{}={}", p.ParamName, p.Value);
    }
    return text;
}
} // namespace

void AnalyticsController::LogEvent(const std::string& eventName) {
    Log::Debug("analytics: {}", eventName);
}

void AnalyticsController::LogEvent(const std::string& eventName, const std::string& paramName,
                                   const std::string& paramValue) {
    Log::Debug("analytics: {} {}={}", eventName, paramName, paramValue);
}

void AnalyticsController::LogEvent(const std::string& eventName, const std::string& paramName,
                                   float paramValue) {
    Log::Debug("analytics: {} {}={}", eventName, paramName, paramValue);
}

void AnalyticsController::LogEvent(const std::string& eventName, const std::string& subName,
                                   const std::vector<EventParam>& eventParams) {
    Log::Debug("analytics: {} [{}] {}", eventName, subName, Params(eventParams));
}

void AnalyticsController::LogEventPurchase(const std::string& productID, int value) {
    Log::Debug("analytics: purchase {} value={}", productID, value);
}

void AnalyticsController::FBLogEvent(const std::string& eventName,
                                     const std::vector<EventParam>& eventParams) {
    Log::Debug("analytics (fb): {} {}", eventName, Params(eventParams));
}

void AnalyticsController::FBLogEvent(const std::string& eventName, const std::string& paramName,
                                     float paramValue) {
    Log::Debug("analytics (fb): {} {}={}", eventName, paramName, paramValue);
}
