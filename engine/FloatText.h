#pragma once
// Floating-point numbers to and from text, exactly as std::from_chars / std::to_chars do it, also
// where the standard library has only their integer forms (the WebAssembly toolchain's libc++).
#include <optional>
#include <string>
#include <string_view>

namespace engine::FloatText {

// The whole text as a number in the "general" format (no "inf", "nan" or hex); nullopt when it
// is not one, or it is out of range.
template <class F> std::optional<F> Parse(std::string_view text);
// The shortest digits that read back as the same value, in scientific form: "1.2345e+02".
template <class F> std::string Scientific(F value);

// The same, not using the library's floating-point forms; what the above use where those are
// missing, and compared with them in the tests.
template <class F> std::optional<F> ParsePortable(std::string_view text);
template <class F> std::string ScientificPortable(F value);

} // namespace engine::FloatText
