#pragma once
// Fuzz targets feed nonsense on purpose: the log lines it earns are not the point.

#include "platform/core/Log.h"

namespace mr::fuzz {

inline void quiet() {
    static const bool once = [] {
        setLogSink([](LogLevel, const std::string&) {});
        return true;
    }();
    (void)once;
}

}  // namespace mr::fuzz
