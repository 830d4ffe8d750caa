#pragma once
// One of today's three gem-priced item offers.

enum class OfferType { SUPER_BOX = 0, KEY = 1, SHIP_PIECES = 2, TINY_PIECES = 3, CORE_PIECES = 4 };

class OfferInfo {
public:
    ::OfferType OfferType = ::OfferType::SUPER_BOX;
    int Value = 0;
    int Id = 0;
    int Price = 0;
    bool IsPurchased = false;
};
