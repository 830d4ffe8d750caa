#pragma once
// JSON from the network, read within bounds: a reply nested deeper than MAX_DEPTH or holding
// more than MAX_VALUES values is refused after a quick scan that stops at the first excess,
// so a hostile reply costs a frame no more than a valid one does.
#include <nlohmann/json.hpp>
#include <string>

class BoundedJson {
public:
    static constexpr int MAX_DEPTH = 16;
    static constexpr size_t MAX_VALUES = 20000;

    // The document, or a discarded value (is_discarded()) when it is not JSON or out of bounds.
    static nlohmann::json Parse(const std::string& text, std::string* error = nullptr);
};
