#pragma once
// One named number attached to an analytics event.
#include <string>
#include <utility>

struct EventParam {
    std::string ParamName;
    float Value = 0;

    EventParam(std::string paramName, float value) : ParamName(std::move(paramName)), Value(value) {}
};
