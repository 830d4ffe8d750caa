/*
 * Talks to the game server and to the country lookup service, and turns their replies into changes
 * of the save or into callbacks. Each request is a form sent by POST from a coroutine that waits
 * for the transfer and then handles the reply. A server address left empty in OnlineSettings
 * switches its feature off, which the callers detect by the empty string from the URL builders.
 * Replies are parsed through BoundedJson or UserInfoEntity and checked field by field before
 * anything is stored or granted. The country found at start feeds GetUserCountry, and through it
 * MyInfo.
 */
#include "services/APIHelper.h"

#include "rules/PurchaseRules.h"

#include "data/DataManager.h"
#include "data/Preference.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "services/BoundedJson.h"
#include "services/OnlineSettings.h"

#include <cctype>
#include <climits>
#include <nlohmann/json.hpp>
#include <random>

SKYVANE_REGISTER_COMPONENT(APIHelper);

namespace {

// Not owned here. Whoever registers a screen must clear it with SetCouponUi(nullptr) before
// destroying it, because a late reply still calls through this pointer.
CouponUi* g_couponUi = nullptr;
// When set, replaces the language reported by DeviceLanguage(), for example to get a fixed
// country.
std::optional<SystemLanguage> g_deviceLanguage;

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Accepts whole numbers that fit an int and leaves `into` alone otherwise: 3000000000 and 5.0 are
// both refused. Unsigned values are tested first because is_number_integer is true for them as
// well, and a huge one read as int64_t would turn negative and could pass the range check.
bool ReadInt(const nlohmann::json& v, int& into) {
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > static_cast<uint64_t>(INT_MAX)) return false;
        into = static_cast<int>(v.get<uint64_t>());
        return true;
    }
    if (v.is_number_integer()) {
        const auto n = v.get<int64_t>();
        if (n < INT_MIN || n > INT_MAX) return false;
        into = static_cast<int>(n);
        return true;
    }
    return false;
}

} // namespace

// Indexed by the numeric value of SystemLanguage, so the order must follow that enum. Codes may
// repeat, since several languages can share a country.
const std::array<const char*, 43> APIHelper::COUTRY_CODES = {
    "ZA", "SA", "US", "BY", "BJ", "ES", "CN", "HK", "DK", "BE", "US", "EE", "FU", "FI", "FR",
    "DE", "JR", "IL", "HU", "IS", "ID", "IT", "JP", "KR", "LV", "LT", "NO", "PL", "PT", "RO",
    "RU", "SP", "SK", "SI", "ES", "SE", "TH", "TR", "UA", "VN", "CN", "CN", "US",
};

std::string APIHelper::FlagAPI() {
    const std::string& base = OnlineSettings::Current().FlagServer;
    return base.empty() ? std::string() : base + FLAG_PATH;
}

std::string APIHelper::IpLookup() {
    const std::string& base = OnlineSettings::Current().IpLookup;
    return base.empty() ? std::string() : base + LOOKUP_PATH;
}

// The other requests append their own path to GameServer; they call this only to see whether a
// server is set.
std::string APIHelper::BASE_URL() {
    const std::string& base = OnlineSettings::Current().GameServer;
    return base.empty() ? std::string() : base + API_URL::BASE_URL;
}

void APIHelper::SetCouponUi(CouponUi* ui) {
    g_couponUi = ui;
}

CouponUi* APIHelper::GetCouponUi() {
    return g_couponUi;
}

void APIHelper::SetDeviceLanguage(std::optional<SystemLanguage> language) {
    g_deviceLanguage = language;
}

bool APIHelper::IsCountryCode(std::string_view code) {
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    // Compares against ASCII ranges, so the result does not depend on the locale. "vn" passes,
    // "V1" and "VNM" do not.
    return code.size() == 2 && letter(code[0]) && letter(code[1]);
}

std::string APIHelper::ToCountryCode(SystemLanguage language) {
    const int i = static_cast<int>(language);
    // A language outside the table counts as English.
    if (i < 0 || i >= static_cast<int>(COUTRY_CODES.size()))
        return COUTRY_CODES[static_cast<int>(SystemLanguage::English)];
    return COUTRY_CODES[i];
}

// The stored country wins over the language guess. It is lowered on reading because it is stored
// in whatever case the lookup service sent.
std::string APIHelper::GetUserCountry() {
    const std::string& stored = Preference::Instance().DataGame.PlayerProfile.CurrentCountryCode;
    if (!stored.empty()) return Lower(stored);
    return Lower(ToCountryCode(g_deviceLanguage ? *g_deviceLanguage : DeviceLanguage()));
}

std::string APIHelper::FlagUrl(const std::string& country) {
    const std::string format = FlagAPI();
    // The code is checked before it goes into the address, so nothing but two letters can be
    // inserted. An empty result means there is no flag to load.
    if (format.empty() || !IsCountryCode(country)) return {};
    std::string url = format;
    // FLAG_PATH must keep its "{0}" mark: without it find returns npos and replace throws.
    url.replace(url.find("{0}"), 3, Lower(country));
    return url;
}

// Each member is sent as data[key], so the name arrives under data[name]. Numbers go as decimal
// text and the flag as 1 or 0.
void APIHelper::AddFieldObject(engine::HttpForm& form, const UserInfoEntity::Param& obj) {
    auto field = [&](const char* name, const std::string& value) {
        form.AddField(std::string("data[") + name + "]", value);
    };
    field("name", obj.Name);
    field("userid", obj.UserId);
    field("id_facebook", obj.Id_Facebook);
    field("urlavatar", obj.UrlAvatar);
    field("country", obj.Country);
    field("vip_tier", std::to_string(obj.Vip_Tier));
    field("rank", std::to_string(obj.Rank));
    field("level", std::to_string(obj.Level));
    field("star", std::to_string(obj.Star));
    field("endless_point", std::to_string(obj.Endless_Point));
    field("isme", obj.IsMe ? "1" : "0");
}

UserInfoEntity::Param APIHelper::MyInfo() {
    const DataGame& game = Preference::Instance().DataGame;
    UserInfoEntity::Param me;
    me.Name = OnlineSettings::Current().PlayerName;
    engine::PrefStore& store = engine::PrefStore::Instance();
    me.UserId = store.GetString(USER_ID_KEY);
    // The first call has a side effect: it creates the id and stores it, so later calls report the
    // same player.
    if (me.UserId.empty()) {
        // A random id made once; not from the game's seeded random source, so replays stay the same.
        std::random_device device;
        static const char* HEX = "0123456789abcdef";
        // The low four bits pick one hex digit, so 32 rounds give 128 random bits.
        for (int i = 0; i < 32; ++i)
            me.UserId += HEX[device() & 15];
        store.SetString(USER_ID_KEY, me.UserId);
    }
    me.Country = Upper(GetUserCountry());
    me.Vip_Tier = game.PlayerProfile.VipRank;
    // The level reported is the highest id among the open stages, wherever it stands in the list.
    for (const StageInfo& stage : game.ListStages)
        if (stage.IsOpen) me.Level = std::max(me.Level, stage.Id);
    me.Star = DataManager::Instance().CountStars();
    me.Endless_Point = game.BestKillEnemy;
    me.IsMe = true;
    return me;
}

// Checks the whole reply before touching the profile, so a malformed one grants nothing. `success`
// must be a JSON true; 1 or "true" is refused. `coins` is written only once the reply has passed:
// itemType 0 with itemValue 500 sets it to true and adds 500 coins.
bool APIHelper::GrantCoupon(const std::string& body, bool& coins) {
    const nlohmann::json doc = BoundedJson::Parse(body);
    if (!doc.is_object()) return false;
    auto success = doc.find("success");
    if (success == doc.end() || !success->is_boolean() || !success->get<bool>()) return false;
    auto data = doc.find("data");
    if (data == doc.end() || !data->is_object()) {
        engine::Log::Warning("coupon reply: \"data\" is not an object; nothing granted");
        return false;
    }
    auto type = data->find("itemType");
    auto value = data->find("itemValue");
    int itemType = 0, itemValue = 0;
    if (type == data->end() || value == data->end() || !ReadInt(*type, itemType) ||
        !ReadInt(*value, itemValue) || itemValue < 0) {
        engine::Log::Warning(
            "coupon reply: itemType/itemValue are not whole numbers (value 0 or more); nothing granted");
        return false;
    }
    coins = itemType == 0;
    return PurchaseRules::RedeemCoupon(Preference::Instance().DataGame, itemType, itemValue);
}

engine::HttpRequest APIHelper::MakePost(const std::string& url, const engine::HttpForm& form) {
    engine::HttpRequest request;
    request.Url = url;
    request.Method = "POST";
    request.Body = form.Encode();
    // The time limit and the reply size cap are set here so that no request goes out without them.
    request.TimeoutSeconds = OnlineSettings::Current().TimeoutSeconds;
    request.MaxBodyBytes = MAX_REPLY;
    return request;
}

// The parameters are taken by value because the coroutine outlives the call that started it;
// references to the caller's locals would dangle after the first wait. `done` runs for failed
// transfers too, so the callback has to look at Ok itself.
engine::Routine APIHelper::Post(std::string url, engine::HttpForm form,
                                std::function<void(const engine::HttpResponse&)> done) {
    engine::HttpTransfer transfer = engine::HttpClient::Get().Start(MakePost(url, form));
    co_await engine::WaitUntil{[&transfer] { return transfer.Done(); }};
    if (done) done(transfer.Response());
}

// Asks only while no country is stored, so a successful lookup is not repeated.
void APIHelper::Start() {
    if (!Preference::Instance().DataGame.PlayerProfile.CurrentCountryCode.empty()) return;
    if (IpLookup().empty()) return;
    StartCoroutine(LookupCountry());
}

engine::Routine APIHelper::LookupCountry() {
    engine::HttpTransfer transfer = engine::HttpClient::Get().Start(MakePost(IpLookup(), engine::HttpForm()));
    co_await engine::WaitUntil{[&transfer] { return transfer.Done(); }};
    const engine::HttpResponse& reply = transfer.Response();
    // Each failure leaves the stored country empty: GetUserCountry goes on using the language, and
    // the next Start tries again.
    if (!reply.Ok) co_return;
    const nlohmann::json doc = BoundedJson::Parse(reply.Body);
    if (!doc.is_object()) co_return;
    auto code = doc.find("countryCode");
    if (code == doc.end() || !code->is_string() || !IsCountryCode(code->get<std::string>())) {
        engine::Log::Info(
            "country lookup: no two-letter countryCode in the reply; the country stays unknown");
        co_return;
    }
    Preference::Instance().DataGame.PlayerProfile.CurrentCountryCode = code->get<std::string>();
}

// With no server set, nothing is sent and `done` is not called. Otherwise it runs when the
// transfer ends, whatever the reply says, so it signals completion and not success.
void APIHelper::UpdateInfo(const UserInfoEntity::Param& info, std::function<void()> done) {
    if (BASE_URL().empty()) return;
    engine::HttpForm form;
    AddFieldObject(form, info);
    StartCoroutine(Post(OnlineSettings::Current().GameServer + API_URL::INFO_UPDATE, std::move(form),
                        [done = std::move(done)](const engine::HttpResponse&) {
                            if (done) done();
                        }));
}

// Ends in one of the two callbacks: `failed` for no server, no answer or an unreadable table,
// `callBack` otherwise. With no server, `failed` runs before this function returns, so the caller
// must be ready for it at once.
void APIHelper::GetRankTable(int limit, const std::string& country,
                             std::function<void(UserInfoEntity&)> callBack, std::function<void()> failed) {
    if (BASE_URL().empty()) {
        if (failed) failed();
        return;
    }
    engine::HttpForm form;
    form.AddField("data[limit]", std::to_string(limit));
    if (!country.empty()) form.AddField("data[country]", country);
    StartCoroutine(
        Post(OnlineSettings::Current().GameServer + API_URL::INFO_GET_RANK_TABLE, std::move(form),
             [callBack = std::move(callBack), failed = std::move(failed)](const engine::HttpResponse& reply) {
                 if (!reply.Ok) {
                     // An empty Error means there is no transport message to show, so the HTTP
                     // status is logged instead.
                     engine::Log::Warning("rank table: the game server did not answer ({})",
                                          reply.Error.empty() ? "HTTP " + std::to_string(reply.Status)
                                                              : reply.Error);
                     if (failed) failed();
                     return;
                 }
                 std::string why;
                 std::optional<UserInfoEntity> entity = UserInfoEntity::FromReply(reply.Body, &why);
                 if (!entity) {
                     engine::Log::Warning("rank table reply cannot be read: {}", why);
                     if (failed) failed();
                     return;
                 }
                 // The entity is a local of this handler: the callback must copy or move out what
                 // it wants to keep.
                 if (callBack) callBack(*entity);
             }));
}

void APIHelper::UseCoupon(const std::string& coupon) {
    if (BASE_URL().empty()) {
        engine::Log::Info("no game server is set; the coupon is not sent");
        if (g_couponUi) {
            g_couponUi->CloseWait();
            // True tells the screen that no server is set; the reply handler passes false when the
            // server did not answer.
            g_couponUi->Unavailable(true);
        }
        return;
    }
    engine::HttpForm form;
    form.AddField("data[GiftCode]", coupon);
    StartCoroutine(Post(OnlineSettings::Current().GameServer + API_URL::COUPON, std::move(form),
                        [](const engine::HttpResponse& reply) {
                            // The screen is looked up when the reply arrives, not captured when
                            // the coupon is sent, so one closed or replaced meanwhile is
                            // respected. The waiting display closes before any result is shown.
                            if (g_couponUi) g_couponUi->CloseWait();
                            if (!reply.Ok) {
                                engine::Log::Warning("coupon: the game server did not answer ({})",
                                                     reply.Error.empty()
                                                         ? "HTTP " + std::to_string(reply.Status)
                                                         : reply.Error);
                                if (g_couponUi) g_couponUi->Unavailable(false);
                                return;
                            }
                            bool coins = false;
                            // The reward is granted even with no screen registered; only the
                            // message is dropped.
                            if (GrantCoupon(reply.Body, coins)) {
                                if (g_couponUi) g_couponUi->Granted(coins);
                            } else if (g_couponUi) {
                                g_couponUi->Invalid();
                            }
                        }));
}
