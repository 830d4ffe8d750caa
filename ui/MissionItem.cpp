/*
 * Keeps a mission row's reward label and its done or open look in step with the values its owner
 * sets; a reference left unset is skipped.
 */
#include "ui/MissionItem.h"

#include "engine/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

SKYVANE_REGISTER_COMPONENT(MissionItem);

void MissionItem::Visit(engine::FieldVisitor& v) {
    v.Field("Coin", Coin);
    v.Field("TextCoin", TextCoin);
    v.Field("GoDone", GoDone);
    v.Field("GoCoin", GoCoin);
    v.Field("ImageStar", ImageStar);
}

void MissionItem::SetCoin(int coin) {
    Coin = coin;
    if (engine::Text* t = TextCoin.Get()) t->SetText(std::to_string(coin));
}

void MissionItem::SetDone(bool isDone) {
    _done = isDone;
    if (engine::GameObject* g = GoDone.Get()) g->SetActive(isDone);
    if (engine::Image* star = ImageStar.Get()) star->gameObject().SetActive(isDone);
    // GoCoin takes the opposite state, so the reward gives way to the star.
    if (engine::GameObject* g = GoCoin.Get()) g->SetActive(!isDone);
}
