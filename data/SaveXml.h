#pragma once
// The stored XML form of the save document: the plain field-by-field serialisation of DataGame that
// older builds wrote (utf-16 declaration, xsi/xsd namespaces on the root, two-space indentation,
// "boolean"/"int"/record-named array items, enumerations by name, null fields left out).
// Stored documents of that form must keep loading, so the reader is forgiving about order, unknown
// elements and whitespace, and strict about anything it would otherwise have to guess.
#include "data/DataGame.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SaveXml {
public:
    // The document text, ready for the preference store.
    static std::string Write(const DataGame& game);

    struct ReadResult {
        // Set when the text was read; empty when it is not a readable document.
        std::optional<DataGame> Game;
        // Why it could not be read (with line and column when the XML itself is broken).
        std::string Error;
        // Values that were replaced by their defaults while reading (an unknown enumeration name).
        std::vector<std::string> Warnings;
    };
    // A fresh DataGame with its defaults, replaced field by field by what the text holds.
    static ReadResult Read(std::string_view text);

    // Number forms of the stored document: the shortest text that reads back to the same value,
    // invariant point, exponent as "E+XX", and "INF", "-INF", "NaN".
    static std::string FormatFloat(float value);
    static std::string FormatDouble(double value);
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<double> ParseDouble(std::string_view text);
};
