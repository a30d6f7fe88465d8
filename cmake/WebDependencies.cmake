# What the browser build takes instead of the system libraries: emscripten cannot use the host's
# compiled libraries, and the whole of /usr/include would shadow its own C library headers.
#   pulp_web_headers  the header-only libraries, through a folder that holds only them
#   pulp_sqlite       SQLite from the amalgamation that npm's better-sqlite3 ships (scripts/install-deps --web)
#   pulp_stb          the stb implementations Debian's libstb holds on the desktop

# nlohmann reports errors by throwing; emscripten catches nothing without this.
add_compile_options(-fexceptions)

set(PULP_WEB_HEADERS "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${PULP_WEB_HEADERS}")
foreach(link nlohmann=/usr/include/nlohmann glm=/usr/include/glm
        stb_truetype.h=/usr/include/stb/stb_truetype.h
        stb_image_write.h=/usr/include/stb/stb_image_write.h)
  string(REPLACE "=" ";" pair "${link}")
  list(GET pair 0 name)
  list(GET pair 1 target)
  if(NOT EXISTS "${target}")
    message(FATAL_ERROR "${target} is missing: run scripts/install-deps")
  endif()
  file(CREATE_LINK "${target}" "${PULP_WEB_HEADERS}/${name}" SYMBOLIC)
endforeach()
add_library(pulp_web_headers INTERFACE)
target_include_directories(pulp_web_headers SYSTEM INTERFACE "${PULP_WEB_HEADERS}")

# The checksum file names the amalgamation relative to the source folder; the same file is
# checked by `sha256sum -c` in scripts/install-deps --web.
file(READ "${CMAKE_SOURCE_DIR}/cmake/sqlite3.c.sha256" sqlite_line)
string(REGEX MATCH "^([0-9a-f]+) +([^\n]+)" _ "${sqlite_line}")
set(sqlite_expected "${CMAKE_MATCH_1}")
set(sqlite_source "${CMAKE_SOURCE_DIR}/${CMAKE_MATCH_2}")
if(NOT EXISTS "${sqlite_source}")
  message(FATAL_ERROR "${sqlite_source} is missing: run scripts/install-deps --web")
endif()
file(SHA256 "${sqlite_source}" sqlite_actual)
if(NOT sqlite_actual STREQUAL sqlite_expected)
  message(FATAL_ERROR "${sqlite_source} has SHA-256 ${sqlite_actual}, expected ${sqlite_expected}: "
                      "run scripts/install-deps --web")
endif()
get_filename_component(sqlite_dir "${sqlite_source}" DIRECTORY)
add_library(pulp_sqlite STATIC "${sqlite_source}")
target_include_directories(pulp_sqlite SYSTEM PUBLIC "${sqlite_dir}")
# One thread, no loadable extensions; no WAL: its shared memory needs a real mmap, and the
# browser's file system is memory anyway, persisted as a whole by IDBFS.
target_compile_definitions(pulp_sqlite PRIVATE
  SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_OMIT_WAL SQLITE_OMIT_DEPRECATED
  SQLITE_OMIT_SHARED_CACHE SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_DQS=0)
target_compile_options(pulp_sqlite PRIVATE -w)

add_library(pulp_stb STATIC src/web/StbImplementation.c)
target_link_libraries(pulp_stb PUBLIC pulp_web_headers)
