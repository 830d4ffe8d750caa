/*
 * Fills one ranking row from a server record and fetches its flag and avatar pictures in
 * coroutines. SetInfo writes the texts and images, keeps a copy of the record in _info and starts
 * the flag at once if the row is active in the hierarchy. Otherwise OnEnable starts it later from
 * that copy. _flagStarted links the two paths, so one record starts its flag once.
 */
#include "ui/RankItem.h"

#include "data/FormatUtil.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/FlagLoader.h"

#include <algorithm>
#include <cctype>

SKYVANE_REGISTER_COMPONENT(RankItem);

void RankItem::Visit(engine::FieldVisitor& v) {
    BaseController::Visit(v);
    v.Field("ImageRank", ImageRank);
    v.Field("TextRank", TextRank);
    v.Field("ImageAvatar", ImageAvatar);
    v.Field("TextName", TextName);
    v.Field("ImageVipIcon", ImageVipIcon);
    v.Field("TextLevel", TextLevel);
    v.Field("TextStar", TextStar);
    v.Field("TextEndless", TextEndless);
    v.Field("ImageFlag", ImageFlag);
    v.Field("ColorTop", ColorTop);
    v.Field("ColorNormal", ColorNormal);
    v.Field("ColorMe", ColorMe);
    v.Field("Background", Background);
    v.Field("SpRanks", SpRanks);
    v.Field("SpritesVip", SpritesVip);
}

// Counts characters, not bytes: a UTF-8 continuation byte has the top bits 10 and starts nothing.
// The loop stops at the first byte of the sixteenth character, so a multi-byte character is not
// cut in half. Bytes from 0x80 up are copied unchanged, so accented letters keep their case: "zoé"
// gives "ZOé".
std::string RankItem::ShownName(const std::string& name) {
    std::string out;
    size_t points = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        const bool starts = (c & 0xC0) != 0x80;
        if (starts && points++ == NAME_LENGTH) break;
        out += static_cast<char>(c < 0x80 ? std::toupper(c) : c);
    }
    return out;
}

void RankItem::SetInfo(const UserInfoEntity::Param& info) {
    const std::string rank = std::to_string(info.Rank);
    if (engine::Text* t = TextRank.Get()) t->SetText(rank);
    if (engine::Text* t = TextName.Get()) {
        t->RichText = false; // a name from the server is text, never markup
        t->SetText(ShownName(info.Name));
    }
    if (engine::Image* vip = ImageVipIcon.Get(); vip && !SpritesVip.empty()) {
        // A tier below 0 takes the first badge and one past the table takes the last: with 5
        // badges, tier 9 shows index 4.
        const size_t tier = static_cast<size_t>(std::max(0, info.Vip_Tier));
        vip->SetSprite(SpritesVip[std::min(tier, SpritesVip.size() - 1)].Get());
    }
    // The server's figures in the home counters' short form ("2.1B"), so a column stays one line;
    // a count below zero (never a real one) shows 0.
    if (engine::Text* t = TextLevel.Get()) t->SetText(FormatUtil::FormatHighScore(int64_t{info.Level} + 1));
    if (engine::Text* t = TextStar.Get()) t->SetText(FormatUtil::FormatHighScore(info.Star));
    if (engine::Text* t = TextEndless.Get()) t->SetText(FormatUtil::FormatHighScore(info.Endless_Point));
    const bool top = info.Rank >= 1 && info.Rank <= 3;
    if (engine::Image* bg = Background.Get()) bg->Color = top ? ColorTop : ColorNormal;
    if (engine::Image* medal = ImageRank.Get()) {
        medal->gameObject().SetActive(top);
        // Place 1 takes index 0; a place without an authored medal keeps the sprite the image
        // already has.
        if (top && static_cast<size_t>(info.Rank) <= SpRanks.size())
            medal->SetSprite(SpRanks[info.Rank - 1].Get());
    }
    if (engine::Text* t = TextRank.Get()) t->gameObject().SetActive(!top);
    _info = info;
    // New data needs its own flag, even on a reused row whose earlier flag was already started.
    _flagStarted = false;
    if (gameObject().ActiveInHierarchy()) StartFlag();
}

void RankItem::OnEnable() {
    if (_info && !_flagStarted) StartFlag();
}

void RankItem::StartFlag() {
    if (!ImageFlag || !_info) return;
    _flagStarted = true;
    StartCoroutine(FlagLoader::LoadFlag(_info->Country, ImageFlag, _flag));
}

void RankItem::LoadAvatar(const std::string& url) {
    if (!ImageAvatar || !gameObject().ActiveInHierarchy()) return;
    StartCoroutine(FlagLoader::LoadPicture(url, ImageAvatar, _avatar));
}
