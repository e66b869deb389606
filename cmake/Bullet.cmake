# Bullet for the desktop build: static -O3 archives built once per machine from Debian's source of
# the installed package (scripts/build-bullet), or Debian's shared library when that source can't
# be had. The target keeps pkg-config's name, which the browser build's archives also answer to.
option(MR_BULLET_FROM_SOURCE "Link Bullet built from Debian's source as static -O3 archives" ON)

if(MR_BULLET_FROM_SOURCE)
  execute_process(COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/build-bullet ${CMAKE_C_COMPILER} ${CMAKE_CXX_COMPILER}
                  OUTPUT_VARIABLE bullet_prefix OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE bullet_rc)
  if(bullet_rc EQUAL 0 AND EXISTS "${bullet_prefix}/.built")
    add_library(PkgConfig::BULLET INTERFACE IMPORTED)
    set_target_properties(PkgConfig::BULLET PROPERTIES
      INTERFACE_INCLUDE_DIRECTORIES "${bullet_prefix}/include/bullet"
      INTERFACE_LINK_LIBRARIES "${bullet_prefix}/lib/libBulletDynamics.a;${bullet_prefix}/lib/libBulletCollision.a;${bullet_prefix}/lib/libLinearMath.a")
    # A wiped cache configures again and rebuilds the archives instead of failing the link.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${bullet_prefix}/.built")
    message(STATUS "Bullet: static archives from Debian's source in ${bullet_prefix}")
    return()
  endif()
  message(WARNING "Bullet: the build from Debian's source failed (see above); linking the shared "
                  "libbullet instead, which makes the race simulation slower")
endif()
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
