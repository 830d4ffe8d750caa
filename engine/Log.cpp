#include "engine/Log.h"

#include <cstdio>

namespace engine {
namespace {
LogLevel g_minLevel = LogLevel::Info;
std::string* g_capture = nullptr;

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
} // namespace

void Log::Write(LogLevel level, std::string_view text) {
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
}

void Log::SetMinLevel(LogLevel level) {
    g_minLevel = level;
}
LogLevel Log::MinLevel() {
    return g_minLevel;
}
void Log::SetCapture(std::string* sink) {
    g_capture = sink;
}

} // namespace engine
