#pragma once
// The ranking table as the game server sends it: one Param per entry.
#include <optional>
#include <string>
#include <vector>

class UserInfoEntity {
public:
    // One ranking entry; the fields in this order are also the form fields of UpdateInfo.
    struct Param {
        std::string Name;
        std::string UserId;
        std::string Id_Facebook;
        std::string UrlAvatar;
        std::string Country;
        int Vip_Tier = 0;
        int Rank = 0;
        int Level = 0;
        int Star = 0;
        int Endless_Point = 0;
        bool IsMe = false;
    };

    // The most entries read from one reply; the rest are dropped.
    static constexpr size_t MAX_ENTRIES = 200;

    std::vector<Param> Params;

    // Orders Params by Level, highest first (equal levels keep their order), and numbers Rank 1, 2, ...
    void Sort();

    // Reads a reply body: an object whose "data" is an array of entry objects, member names
    // matched without regard to case, unknown members ignored. Nothing (and `error` says why)
    // when the body is not JSON, "data" is not an array, or a known member has the wrong type
    // (a string or null for the texts, a whole number in int range for the numbers, a bool for IsMe).
    static std::optional<UserInfoEntity> FromReply(const std::string& body, std::string* error = nullptr);
};
