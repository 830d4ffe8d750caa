#pragma once
// A card of the player, indexed by CardType; each of its three levels is unlocked separately.
#include <vector>

class Card {
public:
    static constexpr int LEVEL_COUNT = 3;

    Card() : Card(0) {}
    explicit Card(int id) : Id(id), IsUnlock(LEVEL_COUNT, false) {}

    int Id = 0; // the CardType
    std::vector<bool> IsUnlock;
};
