#pragma once
// Parameters sent with advert requests, each written as compact JSON with its fields in
// declared order ({"type":1,"size":0,"offset":0}); the native side reads them by name.
#include "services/QelAdTypes.h"

#include <string>

struct QelBannerAdParam {
    int type = 0; // a QelAdPosition
    int size = 0; // a QelAdSize
    int offset = 0;
    std::string ToJson() const;
};

struct QelNativeAdParam {
    int type = 0; // a QelAdPosition
    int offset = 0;
    std::string ToJson() const;
};

struct QelPageAdParam {
    int type = 0;
    std::string name;
    std::string ToJson() const;
};

// Declared for the native protocol; no request sends it.
struct QelLevelAdParam {
    int type = 0;
    bool name = false;
    std::string ToJson() const;
};
