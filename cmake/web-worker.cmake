# Writes the browser build's service worker, its cache named after a digest of the files it keeps.
#   cmake -DIN=web/service-worker.js -DOUT=build-web -P cmake/web-worker.cmake
set(digests "")
foreach(f index.html page.css manifest.webmanifest starreef.js starreef.wasm starreef.data
          icons/icon.svg icons/icon-192.png icons/icon-512.png)
  file(SHA256 ${OUT}/${f} digest)
  string(APPEND digests "${digest}")
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING "${build}" 0 16 BUILD)
configure_file(${IN} ${OUT}/service-worker.js @ONLY)
