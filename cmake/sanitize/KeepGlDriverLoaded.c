/* Linked into every executable of the sanitizer build only. Mesa's DRI driver (llvmpipe here)
 * keeps a few allocations in its own globals for the life of the process and is unloaded when the
 * GL context goes away; LeakSanitizer checks at exit, no longer sees those globals and reports the
 * allocations with frames in a library that is gone (nothing a suppression can name). Keeping the
 * driver mapped keeps them reachable; every other library still closes. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <link.h>
#include <string.h>

int dlclose(void* handle) {
    static int (*next)(void*);
    if (!next) next = (int (*)(void*))dlsym(RTLD_NEXT, "dlclose");
    struct link_map* map = NULL;
    if (handle && dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name &&
        strstr(map->l_name, "/dri/"))
        return 0;
    return next(handle);
}
