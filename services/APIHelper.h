#pragma once
// The game's HTTP client for the game server (ranking entries, the ranking table, gift
// coupons), the country lookup and the flag pictures. Every request is a routine of this
// component on the main thread over engine::HttpClient: several may be in flight, each ends
// on its timeout, and a routine that ends with its object gets nothing.
//
// Every reply is untrusted. A reply that cannot be read changes nothing; a coupon grants only
// what a well-formed reply says, and a counter that would overflow stops at its largest value.
// The addresses are OnlineSettings; with none set no request is made.
#include "engine/Component.h"
#include "engine/HttpClient.h"
#include "engine/Routine.h"
#include "services/SystemLanguage.h"
#include "services/UserInfoEntity.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The endpoints of the game server, under its base address.
struct API_URL {
    static constexpr const char* BASE_URL = "/orvane-server/";
    static constexpr const char* SUFFIX = ".php";
    static constexpr const char* INFO_UPDATE = "/orvane-server/updateInfo.php";
    static constexpr const char* INFO_GET_RANK_TABLE = "/orvane-server/getRankTable.php";
    static constexpr const char* COUPON = "/orvane-server/coupon.php";
    static constexpr const char* CHARGE_IAP = "/orvane-server/chargeIAP.php";
    static constexpr const char* SAVE_GAME = "/orvane-server/saveGame.php";
    static constexpr const char* LOAD_GAME = "/orvane-server/loadGame.php";
};

// What the coupon's reply does on screen. The dialogs live above this folder: they install
// their side with APIHelper::SetCouponUi.
class CouponUi {
public:
    virtual ~CouponUi() = default;
    // Every reply, and every failure, closes the waiting dialog.
    virtual void CloseWait() = 0;
    // A valid coupon was granted: close the settings and play a coin (or gem) burst.
    virtual void Granted(bool coins) = 0;
    // The server said no: the toast "Coupon Invalid!".
    virtual void Invalid() = 0;
    // No server is set (`noServer`) or it did not answer: the player is told, on screen.
    virtual void Unavailable(bool noServer) = 0;
};

class APIHelper : public engine::Component {
    SKYVANE_COMPONENT(APIHelper)
public:
    static constexpr const char* FLAG_PATH = "/{0}/flat/64.png";
    static constexpr const char* LOOKUP_PATH = "/json/";
    static constexpr size_t MAX_REPLY = 1 << 20;
    static constexpr size_t MAX_FLAG = 256 << 10;
    // GetRankTable asks for at most this many entries.
    static constexpr int MAX_LIMIT = 100;
    // The user id the server knows this player by, kept in the preference store.
    static constexpr const char* USER_ID_KEY = "online_user_id";

    // System language -> country code, as the platform's codes index it (odd codes kept).
    static const std::array<const char*, 43> COUTRY_CODES;

    // The flag service's address with {0} for the lower-case country code ("" when unset).
    static std::string FlagAPI();
    // The geolocation service's address ("" when unset).
    static std::string IpLookup();
    // The game server's base ending in "/orvane-server/" ("" when unset).
    static std::string BASE_URL();

    // The country lookup at start, while the profile has no country.
    void Start() override;

    // Publishes one ranking entry; the reply is not read. `done` (optional) runs when the
    // transfer has ended, however it ended.
    void UpdateInfo(const UserInfoEntity::Param& info, std::function<void()> done = nullptr);
    // Asks for up to `limit` entries (of one country when `country` is not empty); `callBack`
    // gets the table unless the reply cannot be read.
    // `failed` runs instead of `callBack` when no table comes (no answer, an unreadable one).
    void GetRankTable(int limit, const std::string& country, std::function<void(UserInfoEntity&)> callBack,
                      std::function<void()> failed = nullptr);
    // Redeems a gift code and grants its coins or gems.
    void UseCoupon(const std::string& coupon);
    // Does nothing.
    void UpdateMyInfo() {}

    // One field "data[<field in lower case>]" per field of `obj`, in declared order.
    static void AddFieldObject(engine::HttpForm& form, const UserInfoEntity::Param& obj);
    static std::string ToCountryCode(SystemLanguage language);
    // The profile's country in lower case, else that of the device's language.
    static std::string GetUserCountry();
    // Two ASCII letters: the only country codes stored or put into an address.
    static bool IsCountryCode(std::string_view code);
    // The flag picture's address for `country`, "" when there is no flag service or the code
    // is not two letters.
    static std::string FlagUrl(const std::string& country);
    // The local player's entry: name from the settings, a lasting random user id, VIP rank,
    // highest open stage, stars and best endless kills from the save.
    static UserInfoEntity::Param MyInfo();

    // Applies a coupon reply to the save: true when it granted something. (`coins`: which.)
    static bool GrantCoupon(const std::string& body, bool& coins);

    static void SetCouponUi(CouponUi* ui);
    static CouponUi* GetCouponUi();
    // Tests stand in for the device's language.
    static void SetDeviceLanguage(std::optional<SystemLanguage> language);

private:
    engine::Routine LookupCountry();
    engine::Routine Post(std::string url, engine::HttpForm form,
                         std::function<void(const engine::HttpResponse&)> done);
    static engine::HttpRequest MakePost(const std::string& url, const engine::HttpForm& form);
};
