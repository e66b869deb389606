# Shared flags and the helpers every room uses.
add_library(mr_options INTERFACE)
target_compile_options(mr_options INTERFACE -Wall -Wextra -Wpedantic)
target_include_directories(mr_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(mr_options INTERFACE GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL)
if(MR_WARNINGS_AS_ERRORS)
  target_compile_options(mr_options INTERFACE -Werror)
endif()
if(EMSCRIPTEN)
  # The game catches exceptions; coroutines need tail calls in this toolchain's wasm. Clang's own
  # warnings that GCC (the desktop's compiler) does not give stay off: struct/class forward
  # declarations, a field kept for later use, and EM_ASM's $0 arguments.
  target_compile_options(mr_options INTERFACE -fexceptions -mtail-call -Wno-deprecated-experimental-coroutine
                                             -Wno-mismatched-tags -Wno-unused-private-field
                                             -Wno-dollar-in-identifier-extension)
  target_link_options(mr_options INTERFACE -fexceptions -mtail-call)
endif()
if(MR_ENABLE_ASSERTS)
  target_compile_definitions(mr_options INTERFACE MR_ENABLE_ASSERTS)
endif()
if(MR_SANITIZE)
  # Undefined behaviour stops the run, so a test that meets it fails instead of printing and passing.
  target_compile_options(mr_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
  target_link_options(mr_options INTERFACE -fsanitize=address,undefined)
  target_compile_definitions(mr_options INTERFACE MR_SANITIZE)
  add_library(mr_keep_gl_driver OBJECT ${CMAKE_CURRENT_LIST_DIR}/sanitize/KeepGlDriverLoaded.c)
endif()

# mr_sanitize_executable(TARGET): the sanitizer build's executables keep the GL driver loaded, so
# LeakSanitizer reports only what the game itself leaks.
function(mr_sanitize_executable target)
  if(MR_SANITIZE)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:mr_keep_gl_driver>)
    target_link_options(${target} PRIVATE -Wl,--export-dynamic-symbol=dlclose)
    target_link_libraries(${target} PRIVATE ${CMAKE_DL_LIBS})
  endif()
endfunction()

if(MR_FUZZ)
  target_compile_options(mr_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
  target_link_options(mr_options INTERFACE -fsanitize=address,undefined)
endif()

# mr_add_room(NAME DIRS dir... DEPS target...): a static library from every .cpp in the dirs.
function(mr_add_room name)
  cmake_parse_arguments(ROOM "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir ${ROOM_DIRS})
    file(GLOB dir_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${dir_sources})
  endforeach()
  add_library(mr_${name} STATIC ${sources})
  target_link_libraries(mr_${name} PUBLIC mr_options ${ROOM_DEPS})
endfunction()

# mr_add_test(NAME SOURCES... DEPS target...): a GoogleTest executable registered with CTest.
function(mr_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE mr_options ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  mr_sanitize_executable(${name})
  add_dependencies(${name} mr_assets)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "MR_ASSETS=${CMAKE_BINARY_DIR}/assets;SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

# mr_add_bench(NAME SOURCES... DEPS target...): a Google Benchmark executable in build/bench/.
function(mr_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE mr_options ${B_DEPS} benchmark::benchmark)
  mr_sanitize_executable(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  add_dependencies(${name} mr_assets)
endfunction()

# The game rooms, bottom-up, and the rooms each may use besides platform/. Dependencies point one
# way: a room never links or includes a room that is not in its list (flow/ and app/ sit on top).
set(MR_GAME_ROOMS profile ui sound ads race menus town flow)
set(MR_ROOM_USES_profile "")
set(MR_ROOM_USES_ui profile)
set(MR_ROOM_USES_sound profile)
set(MR_ROOM_USES_ads profile sound)
set(MR_ROOM_USES_race profile ui sound)
set(MR_ROOM_USES_menus profile ui sound ads)
set(MR_ROOM_USES_town profile ui sound ads)
set(MR_ROOM_USES_flow profile ui sound ads race menus town)
set(MR_ROOM_USES_app ${MR_GAME_ROOMS})
# A room's library is mr_<room>, except where the engine already has that name (platform/ui is mr_ui).
set(MR_ROOM_LIBRARY_ui gameui)

# The library name of a room, without the mr_ prefix.
function(mr_room_library room out)
  if(DEFINED MR_ROOM_LIBRARY_${room})
    set(${out} ${MR_ROOM_LIBRARY_${room}} PARENT_SCOPE)
  else()
    set(${out} ${room} PARENT_SCOPE)
  endif()
endfunction()

# Fails the configure step when a game room's library links a room it may not use.
function(mr_check_room_links)
  foreach(room ${MR_GAME_ROOMS})
    mr_room_library(${room} lib)
    set(room_of_mr_${lib} ${room})
  endforeach()
  foreach(room ${MR_GAME_ROOMS})
    mr_room_library(${room} lib)
    get_target_property(links mr_${lib} LINK_LIBRARIES)
    foreach(link ${links})
      set(used "${room_of_${link}}")
      if(used AND NOT used STREQUAL room AND NOT used IN_LIST MR_ROOM_USES_${room})
        message(FATAL_ERROR "room ${room} links ${link}, which it may not use (allowed: ${MR_ROOM_USES_${room}})")
      endif()
    endforeach()
  endforeach()
endfunction()

# Every build checks the includes the same way (cmake/CheckRoomIncludes.cmake).
set(room_args)
foreach(room ${MR_GAME_ROOMS} app)
  string(REPLACE ";" "," uses "${MR_ROOM_USES_${room}}")
  list(APPEND room_args "-DUSES_${room}=${uses}")
endforeach()
string(REPLACE ";" "," all_rooms "${MR_GAME_ROOMS}")
add_custom_target(mr_room_check ALL
  COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DROOMS=${all_rooms} ${room_args}
          -P ${PROJECT_SOURCE_DIR}/cmake/CheckRoomIncludes.cmake
  COMMENT "Checking that rooms include only the rooms below them"
  VERBATIM)
