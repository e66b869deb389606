# The browser build's libraries: the same target names the desktop build gets from find_package and
# pkg-config, made from the wasm archives scripts/install-web-deps built into MR_WEB_DEPS.
if(NOT MR_WEB_DEPS OR NOT EXISTS "${MR_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "MR_WEB_DEPS must name the folder scripts/install-web-deps printed (make web sets it)")
endif()

# name: the target; the archives follow in link order (a library before the ones it uses).
function(mr_web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(archives)
  foreach(archive ${ARGN})
    list(APPEND archives "${MR_WEB_DEPS}/lib/${archive}")
  endforeach()
  # Full paths: "-lSDL2_mixer" would make emcc swap in its downloading port.
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${MR_WEB_DEPS}/include"
                                           INTERFACE_LINK_LIBRARIES "${archives}")
endfunction()

mr_web_library(SQLite::SQLite3 libsqlite3.a)
mr_web_library(nlohmann_json::nlohmann_json)
mr_web_library(glm::glm)
mr_web_library(pugixml::pugixml libpugixml.a)
mr_web_library(PNG::PNG libpng16.a libz.a)
mr_web_library(PkgConfig::SDL2 libSDL2.a)
mr_web_library(PkgConfig::SDL2_TTF libSDL2_ttf.a libfreetype.a libSDL2.a)
mr_web_library(PkgConfig::SDL2_MIXER libSDL2_mixer.a libSDL2.a)
mr_web_library(PkgConfig::BULLET libBulletDynamics.a libBulletCollision.a libLinearMath.a)
# pkg-config hands the desktop SDL2's own folder too (<SDL.h> as well as <SDL2/SDL.h>).
foreach(sdl PkgConfig::SDL2 PkgConfig::SDL2_TTF PkgConfig::SDL2_MIXER)
  set_property(TARGET ${sdl} APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${MR_WEB_DEPS}/include/SDL2")
endforeach()
set_property(TARGET PkgConfig::BULLET APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${MR_WEB_DEPS}/include/bullet")
# WebGL2 comes with the toolchain; no threads in the page (they would need cross-origin isolation).
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
