# The browser build: the game compiled to WebAssembly by emscripten, drawn with WebGL 2, on
# the web front end of platform/web. Included by CMakeLists.txt when configured with
# emcmake; scripts/web.sh gives the two folders below. The page, its script, the WebAssembly
# and the packed assets (assets/ and tests/scenarios/ at their source paths) land in the
# build folder.

set(SKYHAUL_BULLET_SOURCE "" CACHE PATH "Bullet's src/ folder (Debian's source package)")
set(SKYHAUL_WEB_HEADERS "" CACHE PATH "A folder holding the header-only libraries: nlohmann, CLI, fmt, stb")
if(NOT EXISTS "${SKYHAUL_BULLET_SOURCE}/btBulletDynamicsCommon.h")
  message(FATAL_ERROR "SKYHAUL_BULLET_SOURCE must name Bullet's src/ folder (scripts/web.sh fetches it)")
endif()
if(NOT EXISTS "${SKYHAUL_WEB_HEADERS}/fmt/format.h")
  message(FATAL_ERROR "SKYHAUL_WEB_HEADERS must hold nlohmann/, CLI/, fmt/ and stb/ (scripts/web.sh links them)")
endif()

# Exceptions are thrown and caught across the game (bad data files, shader errors); the
# browser's own WebAssembly exceptions keep them cheap where nothing is thrown.
set(SKYHAUL_WEB_FLAGS -fwasm-exceptions)
add_compile_options(${SKYHAUL_WEB_FLAGS})
# platform/web/compat/coroutine brings clang 14's older coroutine names into std.
add_compile_options(-Wno-deprecated-experimental-coroutine)
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/platform/web/compat)
add_link_options(${SKYHAUL_WEB_FLAGS})

add_library(skyhaul_bullet STATIC
  ${SKYHAUL_BULLET_SOURCE}/btLinearMathAll.cpp
  ${SKYHAUL_BULLET_SOURCE}/btBulletCollisionAll.cpp
  ${SKYHAUL_BULLET_SOURCE}/btBulletDynamicsAll.cpp)
target_include_directories(skyhaul_bullet SYSTEM PUBLIC ${SKYHAUL_BULLET_SOURCE})
target_compile_options(skyhaul_bullet PRIVATE -w)

add_library(skyhaul_web_headers INTERFACE)
target_include_directories(skyhaul_web_headers SYSTEM INTERFACE ${SKYHAUL_WEB_HEADERS}
  ${SKYHAUL_WEB_HEADERS}/stb)
target_compile_definitions(skyhaul_web_headers INTERFACE FMT_HEADER_ONLY)

set(SKYHAUL_PLATFORM_INCLUDE ${CMAKE_BINARY_DIR}/platform_include)
# Clang (emscripten's compiler) warns of some things the desktop's gcc does not; the code
# beside platform/web is kept to the desktop's warnings as errors, and clang's further ones
# are shown without stopping the build.
set(SKYHAUL_SHARED_WARNINGS ${SKYHAUL_WARNINGS})
if(SKYHAUL_WERROR)
  list(REMOVE_ITEM SKYHAUL_SHARED_WARNINGS -Werror)
endif()
file(REMOVE ${SKYHAUL_PLATFORM_INCLUDE}/platform)
file(MAKE_DIRECTORY ${SKYHAUL_PLATFORM_INCLUDE})
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/platform ${SKYHAUL_PLATFORM_INCLUDE}/platform SYMBOLIC)

# The engine as on the desktop, without its SQLite store and the care of its files (the
# page's store is platform/web's),
# and with the drawing code of platform/gl that has no SDL in it.
file(GLOB_RECURSE SKYHAUL_PLATFORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/*.cpp)
list(FILTER SKYHAUL_PLATFORM_SOURCES EXCLUDE REGEX "/platform/(gl|web)/")
list(FILTER SKYHAUL_PLATFORM_SOURCES EXCLUDE REGEX "/platform/prefs/(sqlite_pref_store|open_pref_store|store_files|folder_probe)\\.cpp$")
foreach(name drawable_size frame_drawer gl_handle pictures pipeline scene_pass shader shader_files ui_pass
             vertex_layout)
  list(APPEND SKYHAUL_PLATFORM_SOURCES ${CMAKE_SOURCE_DIR}/platform/gl/${name}.cpp)
endforeach()
file(GLOB SKYHAUL_WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/*.cpp
  ${CMAKE_SOURCE_DIR}/platform/web/compat/*.cpp)
# stb_image's code (the desktop links Debian's libstb).
file(WRITE ${CMAKE_BINARY_DIR}/stb_image.cpp "#define STB_IMAGE_IMPLEMENTATION\n#include <stb/stb_image.h>\n#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb/stb_truetype.h>\n")
set_source_files_properties(${CMAKE_BINARY_DIR}/stb_image.cpp PROPERTIES COMPILE_OPTIONS -w)
list(APPEND SKYHAUL_PLATFORM_SOURCES ${CMAKE_BINARY_DIR}/stb_image.cpp)
add_library(skyhaul_platform STATIC ${SKYHAUL_PLATFORM_SOURCES} ${SKYHAUL_WEB_SOURCES})
target_include_directories(skyhaul_platform PUBLIC ${SKYHAUL_PLATFORM_INCLUDE})
target_compile_options(skyhaul_platform PRIVATE ${SKYHAUL_SHARED_WARNINGS})
set_source_files_properties(${SKYHAUL_WEB_SOURCES} PROPERTIES COMPILE_OPTIONS "${SKYHAUL_WARNINGS}")
target_compile_definitions(skyhaul_platform PUBLIC SKYHAUL_ASSET_DIR="/assets"
  PRIVATE SKYHAUL_GLES)
target_link_libraries(skyhaul_platform PUBLIC skyhaul_web_headers PRIVATE skyhaul_bullet)

file(GLOB_RECURSE SKYHAUL_GAME_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/flow/*.cpp ${CMAKE_SOURCE_DIR}/menu/*.cpp ${CMAKE_SOURCE_DIR}/flight/*.cpp
  ${CMAKE_SOURCE_DIR}/cameras/*.cpp ${CMAKE_SOURCE_DIR}/ads/*.cpp ${CMAKE_SOURCE_DIR}/scenes/*.cpp)
add_library(skyhaul_game STATIC ${SKYHAUL_GAME_SOURCES})
target_include_directories(skyhaul_game PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(skyhaul_game PRIVATE ${SKYHAUL_SHARED_WARNINGS})
target_link_libraries(skyhaul_game PUBLIC skyhaul_platform)

# The page's program: the command line's options as on the desktop (app/game_options.h);
# the desktop's main and window front end stay out.
add_executable(skyhaul ${CMAKE_SOURCE_DIR}/app/web/web_main.cpp ${CMAKE_SOURCE_DIR}/app/game_options.cpp
  ${CMAKE_SOURCE_DIR}/app/level_shortcut.cpp
  ${CMAKE_SOURCE_DIR}/app/number_option.cpp)
target_compile_options(skyhaul PRIVATE ${SKYHAUL_WARNINGS})
target_link_libraries(skyhaul PRIVATE skyhaul_game)
set(SKYHAUL_WEB_PAGE ${CMAKE_SOURCE_DIR}/platform/web/page/shell.html)
set_target_properties(skyhaul PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
  LINK_DEPENDS "${SKYHAUL_WEB_PAGE}")
target_link_options(skyhaul PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sMINIFY_HTML=0 -lopenal
  --shell-file ${SKYHAUL_WEB_PAGE}
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/tests/scenarios@/tests/scenarios"
  "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
# The packed assets are rebuilt when any file under the two folders changes.
file(GLOB_RECURSE SKYHAUL_PACKED CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/* ${CMAKE_SOURCE_DIR}/tests/scenarios/*)
set_property(TARGET skyhaul APPEND PROPERTY LINK_DEPENDS ${SKYHAUL_PACKED})
# The page's boot screen shows these two before the packed files have arrived.
foreach(picture loading_screen loading_bar)
  configure_file(${CMAKE_SOURCE_DIR}/assets/pictures/${picture}.png ${CMAKE_BINARY_DIR}/boot/${picture}.png COPYONLY)
endforeach()
# Emscripten's JavaScript optimiser needs acorn; on a machine whose node is not Debian's,
# Debian's node modules are found only when named.
set_property(TARGET skyhaul PROPERTY RULE_LAUNCH_LINK "env NODE_PATH=/usr/share/nodejs")
