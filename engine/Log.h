#pragma once
// Log lines go to stderr, one line each, UTF-8 kept as written.
#include <fmt/core.h>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
public:
    static void Write(LogLevel level, std::string_view text);
    static void SetMinLevel(LogLevel level);
    static LogLevel MinLevel();
    // Tests capture lines instead of printing them; nullptr prints again.
    static void SetCapture(std::string* sink);

    template <class... A> static void Debug(fmt::format_string<A...> f, A&&... a) {
        Emit(LogLevel::Debug, f, std::forward<A>(a)...);
    }
    template <class... A> static void Info(fmt::format_string<A...> f, A&&... a) {
        Emit(LogLevel::Info, f, std::forward<A>(a)...);
    }
    template <class... A> static void Warning(fmt::format_string<A...> f, A&&... a) {
        Emit(LogLevel::Warning, f, std::forward<A>(a)...);
    }
    template <class... A> static void Error(fmt::format_string<A...> f, A&&... a) {
        Emit(LogLevel::Error, f, std::forward<A>(a)...);
    }

private:
    template <class... A> static void Emit(LogLevel level, fmt::format_string<A...> f, A&&... a) {
        if (level < MinLevel()) return;
        Write(level, fmt::format(f, std::forward<A>(a)...));
    }
};

} // namespace engine
