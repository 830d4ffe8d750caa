#pragma once
// Log lines go to stderr, one line each, UTF-8 kept as written, and to the log file when one
// is open. A normal run shows info and above; --verbose (or SKYVANE_LOG=debug) shows the
// debug lines too (chatter of the sound back-end, every advert bridge event).
#include <cstdint>
#include <filesystem>
#include <fmt/core.h>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
public:
    // Rotation: the file of the last run becomes ".1", ".1" becomes ".2" and so on up to
    // KEEP_OLD_FILES; a file that grows past MAX_FILE_BYTES during a run is rotated the same way.
    static constexpr int KEEP_OLD_FILES = 3;
    static constexpr uintmax_t MAX_FILE_BYTES = 4u << 20;

    static void Write(LogLevel level, std::string_view text);
    static void SetMinLevel(LogLevel level);
    static LogLevel MinLevel();
    // "debug", "info", "warning" or "error" (any case); nothing for other words.
    static std::optional<LogLevel> ParseLevel(std::string_view name);
    // Tests capture lines instead of printing them; nullptr prints again.
    static void SetCapture(std::string* sink);
    static std::string* Capture();

    // Lines also go to `file` (its folder is made), after rotating the older files. False when
    // it cannot be written; the log then goes to stderr only.
    static bool OpenFile(const std::filesystem::path& file);
    static void CloseFile();
    static std::filesystem::path FilePath();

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
