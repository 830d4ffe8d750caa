/*
 * Holds the codes as compile-time C strings, so they can be passed on as text without conversion;
 * comparing two of them with == compares addresses, not characters.
 */
#pragma once
// Action codes of the native tracker, sent as the event name of QelAdManager::TrackerEvent.
struct TrackerConstants {
    static constexpr const char* ACTION_CREATE_ROLE = "1";
    static constexpr const char* ACTION_LOGIN_CLICK = "2";
    static constexpr const char* ACTION_LEVEL_REWARD = "3";
    // The numbers follow no play order: a level's end is "4" and its begin "5", while loading
    // begins at "8" and ends at "9". One code cannot be worked out from its neighbour.
    static constexpr const char* ACTION_LEVEL_END = "4";
    static constexpr const char* ACTION_LEVEL_BEGIN = "5";
    static constexpr const char* ACTION_LOGIN_RESULT = "6";
    static constexpr const char* ACTION_APP_START = "7";
    static constexpr const char* ACTION_LOADING_BEGIN = "8";
    static constexpr const char* ACTION_LOADING_END = "9";
    static constexpr const char* ACTION_LOGIN_UI = "10";
    static constexpr const char* ACTION_GAME_START = "11";
    static constexpr const char* ACTION_TUTORIAL_BEGIN = "12";
    static constexpr const char* ACTION_TUTORIAL_END = "13";
    static constexpr const char* ACTION_TUTORIAL_REWARD = "14";
    static constexpr const char* ACTION_MODULE_CHECK = "15";
    static constexpr const char* ACTION_PLAY_MISSION = "16";
};
