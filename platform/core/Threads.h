#pragma once
// Whether this build may start threads. The browser build has none (threads there need a page served
// with cross-origin isolation headers); work meant for a worker runs where it is asked for instead.

namespace mr {

#ifdef __EMSCRIPTEN__
inline constexpr bool kHasWorkerThreads = false;
#else
inline constexpr bool kHasWorkerThreads = true;
#endif

}  // namespace mr
