# The browser build: Emscripten, with the libraries scripts/web/deps.sh built from Debian's
# source packages (their prefixes come in CMAKE_PREFIX_PATH and CMAKE_FIND_ROOT_PATH) and the
# header-only ones copied from Debian's packages into IB_WEB_HEADERS.
set(IB_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(IB_BUILD_BENCH OFF CACHE BOOL "" FORCE)
set(IB_BUILD_FUZZ OFF CACHE BOOL "" FORCE)

find_package(SDL2 REQUIRED CONFIG)
# SDL2_image reads PNG files with its built-in stb loader and writes them with its built-in
# miniz, but its package file asks for libpng whenever PNG is on: an empty stand-in answers.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)
foreach(lib SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()

if(NOT IB_WEB_HEADERS)
  message(FATAL_ERROR "IB_WEB_HEADERS: the folder with nlohmann/, glm/ and CLI/ (scripts/web.sh sets it)")
endif()
foreach(t nlohmann_json::nlohmann_json glm::glm CLI11::CLI11)
  add_library(${t} INTERFACE IMPORTED)
  set_target_properties(${t} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${IB_WEB_HEADERS}")
endforeach()

# Coroutines' symmetric transfer needs wasm tail calls; exceptions are caught as on the desktop.
# This clang finds the coroutine library in std::experimental (see Coroutine.h) and says so.
# Only the coroutines' own (required) tail calls are made: clang 14 turns an ordinary call in
# tail position that passes a struct by value (Gun::DrawBullet's glm::vec3s on to SpawnShell)
# into a wasm tail call whose arguments still point into the caller's frame, which is gone by
# then; the callee reads whatever its own frame has put there (the shells' launch velocity came
# out as their position). -fno-optimize-sibling-calls leaves the required ones alone.
add_compile_options(-mtail-call -fno-optimize-sibling-calls -sDISABLE_EXCEPTION_CATCHING=0
                    -Wno-deprecated-experimental-coroutine)
add_link_options(-mtail-call -sDISABLE_EXCEPTION_CATCHING=0)

# The page: index.html (our shell), index.js, index.wasm and index.data (the assets, preloaded
# at /assets, where the game looks beside its program).
function(ib_web_page target)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html")
  set(shell "${CMAKE_SOURCE_DIR}/web/shell.html")
  target_link_options(${target} PRIVATE
    "--shell-file=${shell}"
    "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
    -lidbfs.js
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sMAX_WEBGL_VERSION=2
    -sEXIT_RUNTIME=0
    -sMINIFY_HTML=0
    # SDL's audio calls back through dynCall, which this Emscripten leaves out unless asked.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json"
    "--pre-js=${CMAKE_SOURCE_DIR}/web/pre.js"
    "-sEXPORTED_RUNTIME_METHODS=['FS','ccall','UTF8ToString']")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${shell}" "${CMAKE_SOURCE_DIR}/web/pre.js")
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${assets})
endfunction()
