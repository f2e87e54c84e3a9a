# The presentation's assets, made at build time into ${CMAKE_BINARY_DIR}/assets:
#   tree/DATA1/...     layout pictures and the two colour tables
#   tree/DATA3/...     the house views (house-render) and i/projekt/projekt.i
#   DATA1.idata, DATA3.idata   the two archives packed from the trees
#   EMBED6, EMBED4     the title font renamed to the families "Embed 6" and "Embed 4"
#   cursors/<NAME>.png the ten cursors
#   icons/<N>x<N>.png, icons/scalable.svg   the program's icon (KALMIRA_ICON_SIZES)
#
# KALMIRA_ASSETS (on by default, off in sanitizer and fuzz builds) generates
# them with this build's tools. KALMIRA_ASSETS_DIR names the assets folder of
# another build to use instead (for instrumented builds, so that no slow
# instrumented generator runs). With neither, the program carries only DATA2.
#
# Sets KALMIRA_ASSET_FOLDER (empty without assets; also a global property of
# that name) and the target
# kalmira_assets (only when generating).

set(KALMIRA_ASSETS_DIR "" CACHE PATH "Take the assets from this folder (another build's assets/) instead of generating them")
if(KALMIRA_SANITIZE OR KALMIRA_FUZZ)
  set(assets_default OFF)
else()
  set(assets_default ON)
endif()
option(KALMIRA_ASSETS "Generate the presentation's assets in this build" ${assets_default})

set(KALMIRA_CURSOR_NAMES HANDOPENED HANDCLOSED FINGER FINGERPUSH CROSSMOVE ZOOM ROTATE PAINT PROBE CD)
set(KALMIRA_ICON_SIZES 16 24 32 48 64 128 256 512)
set(KALMIRA_ASSET_FOLDER "")

if(KALMIRA_ASSETS_DIR)
  set(KALMIRA_ASSET_FOLDER ${KALMIRA_ASSETS_DIR})
elseif(KALMIRA_ASSETS)
  set(assets ${CMAKE_BINARY_DIR}/assets)
  set(tree ${assets}/tree)
  set(font_source ${CMAKE_SOURCE_DIR}/assets/fonts/DejaVuSansCondensed.ttf)

  set(views)
  foreach(frame 1 2)
    foreach(kind widok_k widok_m mini_k mini_m)
      list(APPEND views ${tree}/DATA3/i/projekt/${kind}${frame}.jpg)
    endforeach()
  endforeach()
  add_custom_command(OUTPUT ${views}
    COMMAND house-render ${tree}/DATA3/i/projekt
    DEPENDS house-render
    COMMENT "Rendering the house views")

  # The layout's files are many; a stamp stands for them all.
  add_custom_command(OUTPUT ${assets}/layout.stamp ${tree}/DATA3/i/projekt/projekt.i
    COMMAND assetgen layout ${tree} ${font_source}
    COMMAND ${CMAKE_COMMAND} -E touch ${assets}/layout.stamp
    DEPENDS assetgen ${font_source}
    COMMENT "Drawing the layout pictures, tables and project file")

  set(cursor_files)
  foreach(name IN LISTS KALMIRA_CURSOR_NAMES)
    list(APPEND cursor_files ${assets}/cursors/${name}.png)
  endforeach()
  add_custom_command(OUTPUT ${cursor_files}
    COMMAND assetgen cursors ${assets}/cursors
    DEPENDS assetgen
    COMMENT "Drawing the cursors")

  set(icon_files ${assets}/icons/scalable.svg)
  foreach(size IN LISTS KALMIRA_ICON_SIZES)
    list(APPEND icon_files ${assets}/icons/${size}x${size}.png)
  endforeach()
  add_custom_command(OUTPUT ${icon_files}
    COMMAND assetgen icons ${assets}/icons
    DEPENDS assetgen
    COMMENT "Drawing the program's icon")

  add_custom_command(OUTPUT ${assets}/EMBED6 ${assets}/EMBED4
    COMMAND assetgen font ${font_source} ${assets}/EMBED6 "Embed 6"
    COMMAND assetgen font ${font_source} ${assets}/EMBED4 "Embed 4"
    DEPENDS assetgen ${font_source}
    COMMENT "Renaming the title font")

  add_custom_command(OUTPUT ${assets}/DATA1.idata
    COMMAND idata pack ${assets}/DATA1.idata ${tree}/DATA1
    DEPENDS idata ${assets}/layout.stamp
    COMMENT "Packing DATA1")
  add_custom_command(OUTPUT ${assets}/DATA3.idata
    COMMAND idata pack ${assets}/DATA3.idata ${tree}/DATA3
    DEPENDS idata ${views} ${tree}/DATA3/i/projekt/projekt.i
    COMMENT "Packing DATA3")

  add_custom_target(kalmira_assets ALL DEPENDS
    ${assets}/DATA1.idata ${assets}/DATA3.idata ${assets}/EMBED6 ${assets}/EMBED4 ${cursor_files} ${icon_files})
  set(KALMIRA_ASSET_FOLDER ${assets})
endif()
# For the tests of the assets, which are configured in another folder.
set_property(GLOBAL PROPERTY KALMIRA_ASSET_FOLDER "${KALMIRA_ASSET_FOLDER}")
set_property(GLOBAL PROPERTY KALMIRA_ICON_SIZES "${KALMIRA_ICON_SIZES}")
