/*
 * Formats a printf-style message into a stack buffer, then hands it to the installed sink or, when
 * there is none, writes it to stderr if its level reaches the minimum. One mutex guards both
 * settings, so they can be replaced while other threads log.
 */
#include "platform/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace mr {
namespace {
std::mutex g_logMutex;
LogSink g_sink;
LogLevel g_minimum = LogLevel::Info;

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void log(LogLevel level, const char* fmt, ...) {
    char buffer[2048];
    va_list args;
    va_start(args, fmt);
    // Text past 2047 characters is cut off; the result is still terminated.
    std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    // The sink runs with this lock held, so it must not log or call the setters itself. It also
    // receives levels below g_minimum, which filters stderr only.
    std::lock_guard lock(g_logMutex);
    if (g_sink) {
        g_sink(level, buffer);
        return;
    }
    if (level < g_minimum) return;
    std::fprintf(stderr, "[%s] %s\n", levelName(level), buffer);
}

void setLogSink(LogSink sink) {
    std::lock_guard lock(g_logMutex);
    g_sink = std::move(sink);
}

void setLogLevel(LogLevel minimum) {
    std::lock_guard lock(g_logMutex);
    g_minimum = minimum;
}

void assertFailed(const char* expr, const char* file, int line, const char* msg) {
    std::fprintf(stderr, "ASSERT: %s (%s) at %s:%d\n", msg, expr, file, line);
    std::abort();
}

}  // namespace mr
