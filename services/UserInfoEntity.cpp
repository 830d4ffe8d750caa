/*
 * Turns a ranking reply into typed entries and can then order them. FromReply parses the body and
 * passes each entry object to ReadParam, which picks a field by its lowercased member name and
 * converts the value through ReadText or ReadInt. A failure at any step travels back up as a
 * reason text, and the caller gets no entity rather than a partly filled one. FromReply does not
 * sort, so Rank holds the server's number until Sort is called.
 */
#include "services/UserInfoEntity.h"

#include "services/BoundedJson.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <nlohmann/json.hpp>

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes outside ASCII.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Null counts as an empty text, so it gives the same result as a member that is absent. Any other
// type leaves `into` untouched.
bool ReadText(const nlohmann::json& v, std::string& into) {
    if (v.is_null()) {
        into.clear();
        return true;
    }
    if (!v.is_string()) return false;
    into = v.get<std::string>();
    return true;
}

bool ReadInt(const nlohmann::json& v, int& into) {
    // Unsigned must be tested first, because is_number_integer is also true for unsigned values.
    // Read as int64_t, 18446744073709551615 would become -1 and pass the range check below.
    if (v.is_number_unsigned()) {
        const auto n = v.get<uint64_t>();
        if (n > static_cast<uint64_t>(INT_MAX)) return false;
        into = static_cast<int>(n);
        return true;
    }
    if (v.is_number_integer()) {
        const auto n = v.get<int64_t>();
        if (n < INT_MIN || n > INT_MAX) return false;
        into = static_cast<int>(n);
        return true;
    }
    // Floating-point numbers end here, even whole ones: 5 is accepted, 5.0 is not.
    return false;
}

bool ReadParam(const nlohmann::json& o, UserInfoEntity::Param& p, std::string& why) {
    // Names that differ only in case reach the same field, and the one visited last wins. Members
    // absent from the object keep the defaults of Param.
    for (auto it = o.begin(); it != o.end(); ++it) {
        const std::string key = Lower(it.key());
        const nlohmann::json& v = it.value();
        bool ok = true;
        if (key == "name")
            ok = ReadText(v, p.Name);
        else if (key == "userid")
            ok = ReadText(v, p.UserId);
        else if (key == "id_facebook")
            ok = ReadText(v, p.Id_Facebook);
        else if (key == "urlavatar")
            ok = ReadText(v, p.UrlAvatar);
        else if (key == "country")
            ok = ReadText(v, p.Country);
        else if (key == "vip_tier")
            ok = ReadInt(v, p.Vip_Tier);
        else if (key == "rank")
            ok = ReadInt(v, p.Rank);
        else if (key == "level")
            ok = ReadInt(v, p.Level);
        else if (key == "star")
            ok = ReadInt(v, p.Star);
        else if (key == "endless_point")
            ok = ReadInt(v, p.Endless_Point);
        else if (key == "isme") {
            // Unlike the texts, null is refused here.
            ok = v.is_boolean();
            if (ok) p.IsMe = v.get<bool>();
        }
        if (!ok) {
            why = "member \"" + it.key() + "\" has the wrong type";
            return false;
        }
    }
    return true;
}

} // namespace

void UserInfoEntity::Sort() {
    std::stable_sort(Params.begin(), Params.end(),
                     [](const Param& a, const Param& b) { return a.Level > b.Level; });
    // Overwrites whatever Rank the server sent. Levels 5, 9, 5 become 9, 5, 5 with ranks 1, 2, 3,
    // so equal levels still get different ranks.
    for (size_t i = 0; i < Params.size(); ++i)
        Params[i].Rank = static_cast<int>(i) + 1;
}

std::optional<UserInfoEntity> UserInfoEntity::FromReply(const std::string& body, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<UserInfoEntity> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::string why;
    const nlohmann::json doc = BoundedJson::Parse(body, &why);
    if (doc.is_discarded()) return fail(why);
    if (!doc.is_object()) return fail("not a JSON object");
    auto data = doc.find("data");
    if (data == doc.end() || !data->is_array()) return fail("\"data\" is not an array");
    UserInfoEntity entity;
    for (const nlohmann::json& entry : *data) {
        // Checked before the entry is looked at, so a malformed entry after the 200th does not
        // fail the reply.
        if (entity.Params.size() >= MAX_ENTRIES) break;
        if (!entry.is_object()) return fail("an entry is not an object");
        Param p;
        std::string why;
        if (!ReadParam(entry, p, why)) return fail(why);
        entity.Params.push_back(std::move(p));
    }
    return entity;
}
