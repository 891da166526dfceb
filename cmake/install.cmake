# Star Reef installed like any desktop game: `cmake --install build --prefix P` puts the game, the ranking
# service, the shipped data, the desktop entry, the AppStream metainfo, the icons and the man pages under P;
# `cmake --build build --target package` makes a .deb of the same (CPack).
include(GNUInstallDirs)

set(STARREEF_VERSION 1.0.0)
set(STARREEF_RELEASE_DATE 2026-12-25)  # of STARREEF_VERSION, for the metainfo's release list
set(STARREEF_APP_ID com.starreef_game.StarReef)
set(STARREEF_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)

# The installed game finds its data from where it is: the data folder relative to the folder of executables.
set(data_dir ${CMAKE_INSTALL_DATADIR}/starreef)
if(IS_ABSOLUTE ${CMAKE_INSTALL_BINDIR} OR IS_ABSOLUTE ${CMAKE_INSTALL_DATADIR})
  set(data_from_bin ${CMAKE_INSTALL_FULL_DATADIR}/starreef)
else()
  file(RELATIVE_PATH data_from_bin /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${data_dir})
endif()
target_compile_definitions(starreef_app PRIVATE STARREEF_DATA_FROM_BIN="${data_from_bin}")

# The icon: one SVG made from the game's art, and PNGs of it at the usual sizes, drawn by the same rasteriser
# the game uses (SDL2_image), through the art's preview tool.
add_executable(starreef_svg_preview ${CMAKE_SOURCE_DIR}/tools/svg_preview/svg_preview.c)
target_link_libraries(starreef_svg_preview PRIVATE PkgConfig::SDL2)
set(icon_dir ${CMAKE_BINARY_DIR}/packaging/icons)
set(icon_svg ${icon_dir}/${STARREEF_APP_ID}.svg)
set(icon_art ${CMAKE_SOURCE_DIR}/data/art/fish/fish_04_0.svg ${CMAKE_SOURCE_DIR}/data/art/fx/star_0.svg)
add_custom_command(OUTPUT ${icon_svg}
  COMMAND ${CMAKE_COMMAND} -DART=${CMAKE_SOURCE_DIR}/data/art -DOUT=${icon_svg}
          -P ${STARREEF_PACKAGING}/icon/make_icon.cmake
  DEPENDS ${STARREEF_PACKAGING}/icon/make_icon.cmake ${icon_art}
  COMMENT "Making the icon")
set(STARREEF_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(icon_pngs)
foreach(size ${STARREEF_ICON_SIZES})
  set(png ${icon_dir}/${size}x${size}/${STARREEF_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}/${size}x${size}
    # The tool is built with the sanitizers in the test build; what SDL keeps at exit is no leak of ours.
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:starreef_svg_preview> ${icon_svg} ${size} ${size} ${png}
    DEPENDS ${icon_svg} starreef_svg_preview)
  list(APPEND icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(starreef_icons ALL DEPENDS ${icon_svg} ${icon_pngs})
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

configure_file(${STARREEF_PACKAGING}/${STARREEF_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${STARREEF_APP_ID}.metainfo.xml @ONLY)

install(TARGETS starreef starreef-ranking RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${data_dir} PATTERN "*.md" EXCLUDE)
install(FILES ${STARREEF_PACKAGING}/${STARREEF_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${STARREEF_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${STARREEF_PACKAGING}/man/starreef.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${STARREEF_PACKAGING}/man/starreef-ranking.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The .deb. Its library dependencies come from dpkg-shlibdeps; the text box's font is a file, not a library.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME starreef)
set(CPACK_PACKAGE_VERSION ${STARREEF_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual idle game of fish, aquariums and stars")
set(CPACK_PACKAGE_DESCRIPTION "Keep fish in up to 13 aquariums, tap them when their star is ready, and spend the
stars in the shop on more fish, decorations, backgrounds and aquariums. Includes the online ranking service,
starreef-ranking.")
set(STARREEF_PACKAGE_CONTACT "The Star Reef developers" CACHE STRING "Maintainer field of the .deb")
set(CPACK_PACKAGE_CONTACT ${STARREEF_PACKAGE_CONTACT})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.starreef-game.com/")
include(CPack)

# The test of the install itself needs to know where the build is and which cmake made it.
if(TARGET starreef_tests)
  target_compile_definitions(starreef_tests PRIVATE STARREEF_BUILD_DIR="${CMAKE_BINARY_DIR}"
                             STARREEF_CMAKE="${CMAKE_COMMAND}" STARREEF_CPACK="${CMAKE_CPACK_COMMAND}"
                             STARREEF_APP_ID="${STARREEF_APP_ID}")
  add_dependencies(starreef_tests starreef_icons)
endif()
