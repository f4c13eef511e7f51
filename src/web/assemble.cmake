# Makes the page: torvel.html with its script and the compiled door inlined,
# and beside it what a page served over HTTP installs with (the manifest, the
# service worker and the icon). Run as cmake -DPAGE=... -DSCRIPT=... -DMODULE=...
# -DSOURCE=<src/web> -DOUT=<folder> -P assemble.cmake. Each file is written
# whole: to a temporary name in OUT, then renamed.
cmake_minimum_required(VERSION 3.24)  # the policies of the project, @VAR@ left as it is among them
set(most_bytes 2097152)  # a page a phone loads at once: 2 MB at most

file(READ ${PAGE} page)
file(READ ${SCRIPT} script)
file(READ ${MODULE} module)
foreach(part script module)
  string(FIND "${${part}}" "</script" closing)
  if(NOT closing EQUAL -1)
    message(FATAL_ERROR "The page's ${part} holds \"</script\", which would end its inline script early")
  endif()
endforeach()
string(REPLACE "/*TORVEL_MODULE*/" "${module}" page "${page}")
string(REPLACE "/*TORVEL_PAGE*/" "${script}" page "${page}")
string(LENGTH "${page}" bytes)
if(bytes GREATER most_bytes)
  message(FATAL_ERROR "torvel.html would be ${bytes} bytes, over the ${most_bytes} a phone should load")
endif()

function(write_whole name text)
  file(WRITE ${OUT}/.${name}.new "${text}")
  file(RENAME ${OUT}/.${name}.new ${OUT}/${name})
endfunction()

file(MAKE_DIRECTORY ${OUT})
write_whole(torvel.html "${page}")
# The service worker's store is named after the page, so that a new page replaces the kept one.
string(SHA256 stamp "${page}")
string(SUBSTRING ${stamp} 0 16 TORVEL_WEB_STAMP)
file(READ ${SOURCE}/service-worker.js worker)
string(REPLACE "@TORVEL_WEB_STAMP@" "${TORVEL_WEB_STAMP}" worker "${worker}")
write_whole(torvel-sw.js "${worker}")
file(READ ${SOURCE}/manifest.webmanifest manifest)
write_whole(torvel.webmanifest "${manifest}")
file(READ ${SOURCE}/icon.svg icon)
write_whole(torvel-icon.svg "${icon}")
message(STATUS "Built ${OUT}/torvel.html, ${bytes} bytes")
