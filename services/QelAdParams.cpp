#include "services/QelAdParams.h"

#include <nlohmann/json.hpp>

namespace {
// ordered_json keeps members in insertion order, which is the declared order here; no indent
// means no spaces. A name that is not valid UTF-8 is written with replacement characters
// rather than throwing in the middle of an advert request.
std::string Compact(const nlohmann::ordered_json& j) {
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
} // namespace

std::string QelBannerAdParam::ToJson() const {
    nlohmann::ordered_json j;
    j["type"] = type;
    j["size"] = size;
    j["offset"] = offset;
    return Compact(j);
}

std::string QelNativeAdParam::ToJson() const {
    nlohmann::ordered_json j;
    j["type"] = type;
    j["offset"] = offset;
    return Compact(j);
}

std::string QelPageAdParam::ToJson() const {
    nlohmann::ordered_json j;
    j["type"] = type;
    j["name"] = name;
    return Compact(j);
}

std::string QelLevelAdParam::ToJson() const {
    nlohmann::ordered_json j;
    j["type"] = type;
    j["name"] = name;
    return Compact(j);
}
