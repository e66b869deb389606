#include "platform/prefs/DurableStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace mr::durable {

#ifdef __EMSCRIPTEN__

// Module.mrSave lives in web/pre.js: it runs the IndexedDB copy and calls back when it is done.
void storeSaveFolder() {
    EM_ASM({
        if (Module.mrSave) Module.mrSave.store();
    });
}

State state() {
    const int s = EM_ASM_INT({ return Module.mrSave ? Module.mrSave.state() : 0; });
    return s == 0 ? State::Stored : s == 1 ? State::Storing : State::Failed;
}

#else

void storeSaveFolder() {}

State state() {
    return State::Stored;
}

#endif

}  // namespace mr::durable
