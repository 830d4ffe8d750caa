#pragma once
// The device's preferred language, as the platform reports it.
#include <string>

namespace engine {

// The first preferred language and its country, e.g. "bg", "pt_BR", "zh_TW"; empty when the
// platform says nothing.
std::string PreferredLocale();

} // namespace engine
