/*
 * Filters log lines by level and sends each accepted line to one of two places: a capture string
 * when one is set, otherwise stderr plus the log file if one is open. The settings and the open
 * file are variables shared by the whole process. Opening a file first shifts the older ones
 * along, and a write that takes the file past its size limit does the same in mid-run.
 */
#include "engine/Log.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;
namespace {
LogLevel g_minLevel = LogLevel::Info;
std::string* g_capture = nullptr;
std::FILE* g_file = nullptr;
fs::path g_filePath;
uintmax_t g_fileBytes = 0;

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "WARNING";
    case LogLevel::Error:
        return "ERROR";
    }
    return "?";
}

fs::path Numbered(const fs::path& file, int n) {
    return fs::path(fmt::format("{}.{}", file.string(), n));
}

// skyvane.log -> skyvane.log.1 -> ... -> skyvane.log.KEEP_OLD_FILES (the oldest goes).
void Rotate(const fs::path& file) {
    std::error_code ec;
    fs::remove(Numbered(file, Log::KEEP_OLD_FILES), ec);
    // Counts down so each target name is already vacated: with three kept, .2 becomes .3, then .1
    // becomes .2. Counting up would overwrite .2 before it had moved.
    for (int n = Log::KEEP_OLD_FILES - 1; n >= 1; --n)
        if (fs::exists(Numbered(file, n), ec)) fs::rename(Numbered(file, n), Numbered(file, n + 1), ec);
    if (fs::exists(file, ec)) fs::rename(file, Numbered(file, 1), ec);
}

// Mode "w" empties an existing file, so Rotate has to move the old one away first.
bool OpenFresh() {
    g_file = std::fopen(g_filePath.c_str(), "w");
    g_fileBytes = 0;
    return g_file != nullptr;
}

void WriteFile(const std::string& line) {
    if (!g_file) return;
    char stamp[32] = {};
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", &tm);
    std::fputs(stamp, g_file);
    std::fwrite(line.data(), 1, line.size(), g_file);
    std::fflush(g_file);
    // The size is tallied here, not asked of the disk; the stamp adds 20 bytes, so an 80-byte line
    // counts as 100.
    g_fileBytes += line.size() + std::char_traits<char>::length(stamp);
    if (g_fileBytes > Log::MAX_FILE_BYTES) {
        std::fclose(g_file);
        g_file = nullptr;
        Rotate(g_filePath);
        OpenFresh();
    }
}
} // namespace

void Log::Write(LogLevel level, std::string_view text) {
    // Emit tests the level before formatting; this repeats it for direct callers.
    if (level < g_minLevel) return;
    if (g_capture) {
        g_capture->append(LevelName(level));
        g_capture->append(": ");
        g_capture->append(text);
        g_capture->push_back('\n');
        return;
    }
    // One fwrite per line so lines from a crash are never half written.
    std::string line = fmt::format("[{}] {}\n", LevelName(level), text);
    std::fwrite(line.data(), 1, line.size(), stderr);
    WriteFile(line);
}

void Log::SetMinLevel(LogLevel level) {
    g_minLevel = level;
}
LogLevel Log::MinLevel() {
    return g_minLevel;
}
// The sink stays the caller's and must outlive its use here.
void Log::SetCapture(std::string* sink) {
    g_capture = sink;
}

std::string* Log::Capture() {
    return g_capture;
}

std::optional<LogLevel> Log::ParseLevel(std::string_view name) {
    std::string lower;
    for (char c : name)
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (lower == "debug") return LogLevel::Debug;
    if (lower == "info") return LogLevel::Info;
    if (lower == "warning") return LogLevel::Warning;
    if (lower == "error") return LogLevel::Error;
    return std::nullopt;
}

bool Log::OpenFile(const fs::path& file) {
    // Closed before rotating, since the same path may be reopened.
    CloseFile();
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    g_filePath = file;
    Rotate(file);
    if (OpenFresh()) return true;
    g_filePath.clear();
    return false;
}

void Log::CloseFile() {
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
    g_filePath.clear();
}

fs::path Log::FilePath() {
    return g_filePath;
}

} // namespace engine
