/*
 * Reads JSON text in two passes: Scan walks it through SAX callbacks without building a document,
 * and only if that succeeds does Parse read the text again into a json value. A callback that
 * returns false makes the library stop at once, and TooBig then tells an excess from a syntax
 * error.
 */
#include "services/BoundedJson.h"

namespace {

// Counts values and depth; returning false stops the scan.
struct Scan : nlohmann::json_sax<nlohmann::json> {
    int Depth = 0;
    size_t Values = 0;
    bool TooBig = false;

    bool Value() {
        if (++Values > BoundedJson::MAX_VALUES) TooBig = true;
        return !TooBig;
    }
    // A container counts as a value as well as a level: [[1]] reaches depth 2 with 3 values. The
    // 17th nested level stops the scan.
    bool Open() {
        if (++Depth > BoundedJson::MAX_DEPTH) TooBig = true;
        return Value();
    }
    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(); }
    // Keys are not counted, only the values under them.
    bool key(string_t&) override { return true; }
    bool end_object() override {
        --Depth;
        return true;
    }
    bool start_array(std::size_t) override { return Open(); }
    bool end_array() override {
        --Depth;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }
};

} // namespace

nlohmann::json BoundedJson::Parse(const std::string& text, std::string* error) {
    Scan scan;
    const bool ok = nlohmann::json::sax_parse(text, &scan, nlohmann::json::input_format_t::json, false);
    if (!ok) {
        if (error) *error = scan.TooBig ? "nested too deep or too many values" : "not JSON";
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    return nlohmann::json::parse(text, nullptr, false);
}
