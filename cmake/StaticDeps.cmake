# The desktop game links SQLite, pugixml and SDL2_ttf from their static archives where Debian ships
# them: each shared library costs the loader a file to map and symbols to look up before main() and
# again at exit, and the launch to the first frame is what a player waits for. SDL2 and the GL
# dispatch stay shared (the platform's drivers plug into them); SDL2_ttf's shaper and FreeType stay
# shared too, since Debian has no archive of HarfBuzz and it needs the shared FreeType anyway.
# Without an archive the shared library is linked as before.
option(MR_STATIC_DEPS "Link SQLite, pugixml and SDL2_ttf statically where their archives exist" ON)

function(mr_archive_beside library out)
  get_filename_component(dir "${library}" DIRECTORY)
  get_filename_component(name "${library}" NAME)
  string(REGEX REPLACE "\\.so(\\.[0-9]+)*$" ".a" name "${name}")
  if(EXISTS "${dir}/${name}")
    set(${out} "${dir}/${name}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

if(MR_STATIC_DEPS)
  get_target_property(sqlite_location SQLite::SQLite3 IMPORTED_LOCATION)
  mr_archive_beside("${sqlite_location}" sqlite_archive)
  if(sqlite_archive)
    set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION "${sqlite_archive}")
    set_property(TARGET SQLite::SQLite3 APPEND PROPERTY INTERFACE_LINK_LIBRARIES m ${CMAKE_DL_LIBS} Threads::Threads)
  endif()

  if(TARGET pugixml::static)
    get_target_property(pugixml_archive pugixml::static LOCATION)
    if(EXISTS "${pugixml_archive}")
      set_property(TARGET pugixml::pugixml PROPERTY INTERFACE_LINK_LIBRARIES pugixml::static)
    endif()
  endif()

  pkg_check_modules(TTF_PRIVATE IMPORTED_TARGET harfbuzz freetype2)
  get_target_property(ttf_libraries PkgConfig::SDL2_TTF INTERFACE_LINK_LIBRARIES)
  set(ttf_static_libraries)
  set(ttf_switched FALSE)
  foreach(library ${ttf_libraries})
    if(library MATCHES "libSDL2_ttf[-.0-9]*\\.so" AND TTF_PRIVATE_FOUND)
      mr_archive_beside("${library}" ttf_archive)
      if(ttf_archive)
        set(library "${ttf_archive};PkgConfig::TTF_PRIVATE")
        set(ttf_switched TRUE)
      endif()
    endif()
    list(APPEND ttf_static_libraries ${library})
  endforeach()
  if(ttf_switched)
    set_property(TARGET PkgConfig::SDL2_TTF PROPERTY INTERFACE_LINK_LIBRARIES "${ttf_static_libraries}")
  endif()
  message(STATUS "Static archives: SQLite ${sqlite_archive}; pugixml ${pugixml_archive}; SDL2_ttf ${ttf_archive}")
endif()
