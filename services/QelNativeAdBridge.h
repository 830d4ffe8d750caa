#pragma once
// The device's native advert and analytics component, as the game talks to it. Desktop builds
// have none; a phone port implements this over its platform bridge and registers a lookup with
// QelAdManager::SetNativeLookup. The component answers through QelAdManager::SendMessage.
#include <string>

class QelNativeAdBridge {
public:
    virtual ~QelNativeAdBridge() = default;
    // type is a QelAdType; param is JSON or the empty string.
    virtual bool showAd(int type, const std::string& param) = 0;
    virtual bool purchase(const std::string& id) = 0;
    virtual bool canPay(const std::string& name) = 0;
    virtual void TrackerEvent(const std::string& name, const std::string& args1,
                              const std::string& args2) = 0;
};
