# The page: pulpstand.js, pulpstand.wasm and pulpstand.data (resources and font) next to the
# hand-written index.html and icon, in PULP_WEB_DIR. Debian's emscripten cannot minify HTML, so
# it writes no page of its own.
set(PULP_WEB_DIR "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the browser build's page goes")

target_link_libraries(pulp_render PUBLIC pulp_stb)

file(GLOB WEB_SOURCES CONFIGURE_DEPENDS src/web/*.cpp)
add_library(pulp_web STATIC ${WEB_SOURCES})
target_link_libraries(pulp_web PUBLIC pulp_render)

add_executable(pulpstand src/app/WebMain.cpp)
target_link_libraries(pulpstand PRIVATE pulp_app pulp_web)
set_target_properties(pulpstand PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PULP_WEB_DIR}")

# The font the renderer asks for (render::FontAtlas::defaultFontPath), at the path it asks for.
set(font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
if(NOT EXISTS "${font}")
  message(FATAL_ERROR "${font} is missing: run scripts/install-deps")
endif()
file(GLOB_RECURSE packaged CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/resources/*")
target_link_options(pulpstand PRIVATE
  -fexceptions
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sENVIRONMENT=web
  -lidbfs.js
  "-sEXPORTED_FUNCTIONS=_main,_pulp_state_json"
  "-sEXPORTED_RUNTIME_METHODS=UTF8ToString"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/resources@${PULP_BUILD_RESOURCES_DIR}"
  "SHELL:--preload-file ${font}@${font}")
set_property(TARGET pulpstand APPEND PROPERTY LINK_DEPENDS ${packaged} "${font}")

# The page's own files beside the game's; after every link, WebSite.cmake copies them, writes the
# service worker that keeps them all for offline play and the compressed copies.
set(page_files index.html manifest.webmanifest icon.svg icon-180.png icon-192.png icon-512.png)
set(page_sources ${page_files} service-worker.js)
list(TRANSFORM page_sources PREPEND "${CMAKE_SOURCE_DIR}/src/web/")
# A list cannot pass through a command line whole.
string(REPLACE ";" "," page_arg "${page_files}")
add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/web-site.stamp"
  COMMAND "${CMAKE_COMMAND}" "-DSOURCE=${CMAKE_SOURCE_DIR}/src/web" "-DSITE=${PULP_WEB_DIR}"
    "-DPAGE=${page_arg}" -P "${CMAKE_SOURCE_DIR}/cmake/WebSite.cmake"
  COMMAND "${CMAKE_COMMAND}" -E touch "${CMAKE_BINARY_DIR}/web-site.stamp"
  DEPENDS pulpstand ${page_sources} "${CMAKE_SOURCE_DIR}/cmake/WebSite.cmake"
  COMMENT "Writing the service worker and the compressed copies of the page")
add_custom_target(pulp_web_site ALL DEPENDS "${CMAKE_BINARY_DIR}/web-site.stamp")
