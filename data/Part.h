#pragma once
// One owned-or-not main ship, wing ship or power core in the save document.
#include <string>

class Part {
public:
    Part() = default;
    Part(int type, int id, bool isUnlock = false) : Type(type), Id(id), IsUnlock(isUnlock) {}

    static constexpr int MAX_RANK = 2; // SS

    int Type = 0; // PartType value: 0 main ship, 1 wing ship, 2 power core
    int Id = 0;   // index within its list
    int Level = 0;
    int Rank = 0; // evolution rank 0, 1 or 2
    bool IsUnlock = false;
    int Piece = 0;

    // Upgrade cap of the current rank: 40, 60, then 70.
    int MaxLevel() const;
    // Skin name of `rank` for this kind of part ("lv2", "s3_lv2", "" for power cores).
    std::string GetNameSkin(int rank) const;
    std::string NameSkin() const { return GetNameSkin(Rank); }
};
