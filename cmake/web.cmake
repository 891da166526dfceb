# The browser build (scripts/web.sh): Debian's emscripten, with the SDL2 family, {fmt} and libmd built from
# Debian's source packages (web/build-libraries.sh, scripts/web-libs/) into the folders STARREEF_WEB_LIBS
# lists, the SDL2 family's first. The game is single-threaded in the
# browser: the saves are written at once (to memory, then synced to IndexedDB) and HTTP goes through fetch.
set(STARREEF_WEB_LIBS "" CACHE STRING "The browser's library folders (the SDL2 family's first), as scripts/web.sh builds them")
list(GET STARREEF_WEB_LIBS 0 web_sdl)
if(NOT EXISTS "${web_sdl}/lib/libSDL2.a")
  message(FATAL_ERROR "STARREEF_WEB_LIBS must list the libraries' folders, the SDL2 family's first (scripts/web.sh does)")
endif()
list(APPEND CMAKE_PREFIX_PATH ${STARREEF_WEB_LIBS})
list(APPEND CMAKE_FIND_ROOT_PATH ${STARREEF_WEB_LIBS})
set(pkgconfig_dirs)
foreach(folder ${STARREEF_WEB_LIBS})
  list(APPEND pkgconfig_dirs ${folder}/lib/pkgconfig)
endforeach()
string(REPLACE ";" ":" pkgconfig_dirs "${pkgconfig_dirs}")
set(ENV{PKG_CONFIG_LIBDIR} "${pkgconfig_dirs}")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# The game catches exceptions (a damaged file read as JSON): emscripten leaves that off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
find_package(Threads REQUIRED)

# nlohmann-json is headers only: the machine's own, seen through a folder of their own (never all of
# /usr/include, whose C library is not the browser's).
find_path(STARREEF_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(web_headers ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${web_headers})
file(CREATE_LINK ${STARREEF_JSON_INCLUDE}/nlohmann ${web_headers}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${web_headers})

# The SDL2 family, linked by path: emscripten's -lSDL2_mixer and the like would turn on its ports.
add_library(starreef_web_sdl INTERFACE)
target_include_directories(starreef_web_sdl SYSTEM INTERFACE ${web_sdl}/include/SDL2 ${web_sdl}/include)
foreach(archive SDL2_mixer SDL2_image SDL2_ttf freetype SDL2)
  target_link_libraries(starreef_web_sdl INTERFACE ${web_sdl}/lib/lib${archive}.a)
endforeach()
# SDL's JavaScript calls helpers of emscripten's that its port would bring in (named in a file: their names
# start with a dollar sign).
target_link_options(starreef_web_sdl INTERFACE -lGL
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/src/platform/web/sdl_library_functions.txt)

# The platform library of the browser: the SDL files it shares with the desktop, and platform/web.
function(starreef_web_platform)
  get_target_property(sources starreef_platform_sdl SOURCES)
  # The files of src/platform itself are starreef_platform's.
  list(FILTER sources INCLUDE REGEX ".*/platform/sdl/[^/]*\\.cpp$")
  list(FILTER sources EXCLUDE REGEX ".*/sdl/(curl_http|sdl_platform|network_connection|x11_display)\\.cpp$")
  file(GLOB web_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/*.cpp)
  set_property(TARGET starreef_platform_sdl PROPERTY SOURCES ${sources} ${web_sources})
  target_link_libraries(starreef_platform_sdl PUBLIC starreef_web_sdl)
endfunction()

# build-web/: the page, the game's script and wasm, its packed data, the manifest, the service worker and
# the icons.
function(starreef_web_page)
  get_target_property(app_sources starreef_app SOURCES)
  # The session and what it needs, and the browser's own files: not the desktop's command line, window or
  # headless driver.
  list(FILTER app_sources INCLUDE REGEX ".*/app/(game_session|keyed_http|save_failure_message|shipped_data|web_[a-z_]+)\\.cpp$")
  set_property(TARGET starreef_app PROPERTY SOURCES ${app_sources})

  set(page ${CMAKE_SOURCE_DIR}/web)
  set(glue ${CMAKE_SOURCE_DIR}/src/platform/web)
  add_executable(starreef src/app/web_main.cpp)
  target_include_directories(starreef PRIVATE ${STARREEF_VIEWS}/starreef_app)
  target_link_libraries(starreef PRIVATE starreef_app)
  set_target_properties(starreef PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} SUFFIX ".js")
  # What the game reads at run time, packed into starreef.data and mounted at /data.
  file(GLOB_RECURSE shipped CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
  set_property(TARGET starreef APPEND PROPERTY LINK_DEPENDS ${shipped} ${glue}/storage_load.js ${glue}/page.js)
  target_link_options(starreef PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free -sEXPORTED_RUNTIME_METHODS=addRunDependency,removeRunDependency
    -lidbfs.js "SHELL:--pre-js ${glue}/page.js" "SHELL:--pre-js ${glue}/storage_load.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data" "SHELL:--exclude-file *.md")

  # The page around it, its worker and icons, copied as they stand; the worker's cache is named after the
  # build so that a new build replaces the old one's files.
  set(copied index.html page.css manifest.webmanifest)
  foreach(f ${copied})
    configure_file(${page}/${f} ${CMAKE_BINARY_DIR}/${f} COPYONLY)
  endforeach()
  # The icons: the game's icon (made from its art by the desktop packaging where that is there, else its
  # clownfish), rasterised for the manifest.
  find_program(RSVG_CONVERT rsvg-convert REQUIRED)
  set(icons ${CMAKE_BINARY_DIR}/icons)
  set(make_icon ${CMAKE_SOURCE_DIR}/packaging/icon/make_icon.cmake)
  if(EXISTS ${make_icon})
    set(icon_svg COMMAND ${CMAKE_COMMAND} -DART=${CMAKE_SOURCE_DIR}/data/art -DOUT=${icons}/icon.svg -P ${make_icon})
  else()
    set(icon_svg COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/data/art/fish/fish_04_0.svg ${icons}/icon.svg)
  endif()
  add_custom_command(OUTPUT ${icons}/icon.svg ${icons}/icon-192.png ${icons}/icon-512.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icons}
    ${icon_svg}
    COMMAND ${RSVG_CONVERT} -w 192 -h 192 -a -o ${icons}/icon-192.png ${icons}/icon.svg
    COMMAND ${RSVG_CONVERT} -w 512 -h 512 -a -o ${icons}/icon-512.png ${icons}/icon.svg
    DEPENDS ${shipped}
    COMMENT "Icons of the page")
  add_custom_target(starreef_web_icons DEPENDS ${icons}/icon.svg ${icons}/icon-192.png ${icons}/icon-512.png)
  add_dependencies(starreef starreef_web_icons)
  add_custom_command(TARGET starreef POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DOUT=${CMAKE_BINARY_DIR} -DIN=${page}/service-worker.js
            -P ${CMAKE_SOURCE_DIR}/cmake/web-worker.cmake
    COMMENT "Service worker for this build")
endfunction()
