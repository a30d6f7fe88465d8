# Run after each link of the browser build (cmake -P, with SOURCE, SITE and PAGE, the page's own
# files separated by commas): copies them into the site, names the service worker's cache after
# the whole site's contents, so that any change reaches players who have it cached, and writes
# precompressed copies beside the files that compress (.gz always, .br when Debian's brotli is
# installed) for scripts/serve-web or any server that serves them.
string(REPLACE "," ";" page "${PAGE}")
foreach(name ${page})
  file(COPY_FILE "${SOURCE}/${name}" "${SITE}/${name}" ONLY_IF_DIFFERENT)
endforeach()

set(site ${page} pulpstand.js pulpstand.wasm pulpstand.data)
set(contents "")
set(PULP_SITE_FILES "\"./\"")
foreach(name ${site})
  file(SHA256 "${SITE}/${name}" hash)
  string(APPEND contents "${name} ${hash}\n")
  string(APPEND PULP_SITE_FILES ", \"${name}\"")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING "${version}" 0 16 PULP_SITE_VERSION)
configure_file("${SOURCE}/service-worker.js" "${SITE}/service-worker.js" @ONLY)

find_program(GZIP gzip REQUIRED)
find_program(BROTLI brotli)
foreach(name ${site} service-worker.js)
  # PNGs are compressed already.
  if(name MATCHES "\\.png$")
    continue()
  endif()
  execute_process(COMMAND "${GZIP}" -9 -n -k -f "${SITE}/${name}" COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE "${SITE}/${name}.br")
  if(BROTLI)
    execute_process(COMMAND "${BROTLI}" -q 11 -k -f "${SITE}/${name}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
  # Newer than the file they copy: a server may then tell a copy left from an older build (brotli
  # keeps the original's time only to the second, gzip exactly).
  file(TOUCH_NOCREATE "${SITE}/${name}.gz" "${SITE}/${name}.br")
endforeach()
