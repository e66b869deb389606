#pragma once
// The GL entry points: libepoxy on the desktop, the toolchain's WebGL2 (GLES 3.0) in the browser.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace mr::gl {

// A desktop GL 3.3 context (else GLES 3.0 / WebGL2): picks the shader dialect.
inline bool isDesktop() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

// The driver can tell that it threw the context away (GL 4.5 or KHR_robustness). WebGL reports a
// lost context through the canvas instead.
inline bool canCheckReset() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_is_desktop_gl() ? (epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_KHR_robustness"))
                                 : epoxy_has_gl_extension("GL_KHR_robustness");
#endif
}

inline bool contextWasReset() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return glGetGraphicsResetStatus() != GL_NO_ERROR;
#endif
}

}  // namespace mr::gl
