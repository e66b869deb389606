#pragma once
// Logging and assertions. Diagnostics go to stderr; no player sees them.

#include <functional>
#include <string>

namespace mr {

enum class LogLevel { Debug, Info, Warning, Error };

// printf-style; the message should start with a subsystem prefix such as "PREFS: ".
void log(LogLevel level, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

// Tests capture log lines through this; pass an empty function to restore stderr.
using LogSink = std::function<void(LogLevel, const std::string&)>;
void setLogSink(LogSink sink);
void setLogLevel(LogLevel minimum);

[[noreturn]] void assertFailed(const char* expr, const char* file, int line, const char* msg);

}  // namespace mr

#define MR_LOG_DEBUG(...) ::mr::log(::mr::LogLevel::Debug, __VA_ARGS__)
#define MR_LOG_INFO(...) ::mr::log(::mr::LogLevel::Info, __VA_ARGS__)
#define MR_LOG_WARN(...) ::mr::log(::mr::LogLevel::Warning, __VA_ARGS__)
#define MR_LOG_ERROR(...) ::mr::log(::mr::LogLevel::Error, __VA_ARGS__)

// Programmer errors only; bad content logs a line and returns a safe value instead. Checked in every
// build the game ships: the build defines MR_ENABLE_ASSERTS for optimised builds too.
#if defined(MR_ENABLE_ASSERTS) || !defined(NDEBUG)
#define MR_ASSERT(cond, msg) ((cond) ? (void)0 : ::mr::assertFailed(#cond, __FILE__, __LINE__, msg))
#else
#define MR_ASSERT(cond, msg) ((void)0)
#endif
