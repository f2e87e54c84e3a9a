# Installation (cmake --install build [--prefix P]) and the Debian package
# (cmake --build build --target package), following the freedesktop.org and
# Debian layouts:
#   bin/kalmira
#   share/applications/pl.debowyprog.Kalmira.desktop
#   share/icons/hicolor/<N>x<N>/apps/pl.debowyprog.Kalmira.png, .../scalable/apps/...svg
#   share/metainfo/pl.debowyprog.Kalmira.metainfo.xml
#   share/man/man1/kalmira.1.gz
#   share/doc/kalmira/copyright, share/doc/kalmira/changelog.gz
#   share/kalmira/i/projekt/animacja/kNN.jpg, mNN.jpg   the turntable (NN = 01..36)
# The program looks for data files of its own in share/kalmira (see
# platform/data_folder.h): the turntable is read from there, as in the build
# tree from beside the program.
include(GNUInstallDirs)

set(KALMIRA_APP_ID pl.debowyprog.Kalmira)
# The date of this version, for the AppStream release, the manual page and
# the changelog.
set(KALMIRA_RELEASE_DATE 2026-12-16)
set(KALMIRA_RELEASE_DATE_RFC2822 "Wed, 16 Dec 2026 12:00:00 +0000")

# Installed files are 0644, programs 0755 and folders 0755 whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(desktop_src ${CMAKE_SOURCE_DIR}/desktop)
set(desktop_out ${CMAKE_BINARY_DIR}/desktop)
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/kalmira)

configure_file(${desktop_src}/${KALMIRA_APP_ID}.metainfo.xml.in ${desktop_out}/${KALMIRA_APP_ID}.metainfo.xml @ONLY)
configure_file(${desktop_src}/kalmira.1.in ${desktop_out}/kalmira.1 @ONLY)
configure_file(${desktop_src}/changelog.in ${desktop_out}/changelog @ONLY)
# Compressed as Debian wants them: best compression, no name or time stamp.
foreach(file kalmira.1 changelog)
  execute_process(COMMAND gzip -9n -c ${desktop_out}/${file}
    OUTPUT_FILE ${desktop_out}/${file}.gz COMMAND_ERROR_IS_FATAL ANY)
endforeach()

install(TARGETS kalmira RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${desktop_src}/${KALMIRA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop_out}/${KALMIRA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${desktop_out}/kalmira.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${desktop_src}/copyright ${desktop_out}/changelog.gz DESTINATION ${doc_dir})

get_property(icon_assets GLOBAL PROPERTY KALMIRA_ASSET_FOLDER)
get_property(icon_sizes GLOBAL PROPERTY KALMIRA_ICON_SIZES)
if(icon_assets)
  foreach(size IN LISTS icon_sizes)
    install(FILES ${icon_assets}/icons/${size}x${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${KALMIRA_APP_ID}.png)
  endforeach()
  install(FILES ${icon_assets}/icons/scalable.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${KALMIRA_APP_ID}.svg)
else()
  message(STATUS "This build has no assets: installing without icons")
endif()

get_property(turntable_files GLOBAL PROPERTY KALMIRA_TURNTABLE_FILES)
if(turntable_files)
  install(FILES ${turntable_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/kalmira/i/projekt/animacja)
endif()

# The Debian package: build/kalmira_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalmira)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Dębowy Prog")
set(CPACK_PACKAGE_CONTACT "Dębowy Prog <biuro@debowyprog.pl>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "presentation of a house design with a colour configurator")
set(CPACK_PACKAGE_DESCRIPTION
"Kalmira presents one house design in a frameless window: the design's name
and authors, a front and a back view of the house with a small view that
swaps them, and the studio's contact links.

Its colour configurator recolours the nine building elements of the house
(sheet metal, plinth, roof, wood, chimney, window bands, paving, walls and
joinery) with colours from a palette, a hue wheel or any pixel of the
screen. Whole sets of colours apply with one click, and four sets of the
viewer's own are kept between runs.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.debowyprog.pl/)
# Depends from the libraries the program links (dpkg-shlibdeps), and the
# font that every text but the title falls back to, which no library names.
# Links open through the desktop's opener.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
