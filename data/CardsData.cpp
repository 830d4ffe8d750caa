/*
 * Finds a card by its list position; CardId is not compared, so order matters.
 */
#include "data/CardsData.h"

#include "engine/Content.h"

SKYVANE_DATA_ASSET(CardsData);

const CardInfo* CardsData::GetCard(int cardType) const {
    if (cardType < 0 || static_cast<size_t>(cardType) >= Params.size()) return nullptr;
    return &Params[static_cast<size_t>(cardType)];
}
