# The web build's libraries: SDL2, SDL2_mixer, Bullet and SQLite built for
# WebAssembly by tools/web-deps.sh into HOMEDAY_WEB_PREFIX, and the host's
# header-only glm, nlohmann-json and stb linked into that prefix's include
# folder. They get the names the native build finds through pkg-config and
# CMake packages, so every module's CMakeLists is the same for both builds.
if(NOT HOMEDAY_WEB_PREFIX OR NOT EXISTS "${HOMEDAY_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "HOMEDAY_WEB_PREFIX must name the prefix tools/web-deps.sh built")
endif()
set(prefix "${HOMEDAY_WEB_PREFIX}")

# libc++ 13 gaps (coroutines, float to_chars), the GL ES 3 header in place of
# libepoxy's: the shim folder comes first. SDL2's headers come before
# emscripten's own SDL 1 headers.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/cmake/web-include" "${prefix}/include/SDL2"
  "${prefix}/include")
# Clang 14 knows C++20 coroutines only in their TS form; wasm exceptions are
# smaller and faster than the JavaScript ones.
add_compile_options(-fcoroutines-ts -fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

function(homeday_web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(lib ${ARGN})
    list(APPEND libs "${prefix}/lib/lib${lib}.a")
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

homeday_web_library(PkgConfig::SDL2 SDL2)
homeday_web_library(PkgConfig::SDL2_MIXER SDL2_mixer)
homeday_web_library(PkgConfig::BULLET BulletDynamics BulletCollision LinearMath)
set_property(TARGET PkgConfig::BULLET PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${prefix}/include/bullet")
homeday_web_library(SQLite::SQLite3 sqlite3)
# The browser's WebGL2 is the GL ES 3.0 the renderer is written for.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)
add_library(glm::glm INTERFACE IMPORTED GLOBAL)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
