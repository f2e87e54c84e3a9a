# The presentation's assets, made at build time into ${CMAKE_BINARY_DIR}/assets:
#   tree/DATA1/...     layout pictures and the two colour tables
#   tree/DATA3/...     the house views (house-render) and i/projekt/projekt.i
#   animacja/kNN.jpg, animacja/mNN.jpg   the turntable's 36 frames and masks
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
# The turntable is read from disk, not from the archives: the loader finds
# "i\projekt\animacja\k01.jpg" in the program's data folder, which in the
# build tree is the build folder itself. So the frames are copied to
# ${CMAKE_BINARY_DIR}/i/projekt/animacja (target kalmira_turntable), from
# this build's assets or from KALMIRA_ASSETS_DIR when that folder has them.
#
# Sets KALMIRA_ASSET_FOLDER (empty without assets; also a global property of
# that name), the global property KALMIRA_TURNTABLE_FILES (the frames beside
# the program, empty without them) and the target kalmira_assets (only when
# generating).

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
set(turntable_names)
foreach(frame RANGE 1 36)
  string(LENGTH "${frame}" digits)
  if(digits EQUAL 1)
    set(frame 0${frame})
  endif()
  list(APPEND turntable_names k${frame}.jpg m${frame}.jpg)
endforeach()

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

  list(TRANSFORM turntable_names PREPEND ${assets}/animacja/ OUTPUT_VARIABLE turntable)
  add_custom_command(OUTPUT ${turntable}
    COMMAND house-render --turntable ${assets}/animacja
    DEPENDS house-render
    COMMENT "Rendering the turntable")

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
    ${assets}/DATA1.idata ${assets}/DATA3.idata ${assets}/EMBED6 ${assets}/EMBED4 ${cursor_files} ${icon_files}
    ${turntable})
  set(KALMIRA_ASSET_FOLDER ${assets})
endif()

set(turntable_files)
if(TARGET kalmira_assets OR (KALMIRA_ASSET_FOLDER AND EXISTS ${KALMIRA_ASSET_FOLDER}/animacja/k01.jpg))
  set(frames_folder ${CMAKE_BINARY_DIR}/i/projekt/animacja)
  list(TRANSFORM turntable_names PREPEND ${KALMIRA_ASSET_FOLDER}/animacja/ OUTPUT_VARIABLE turntable_sources)
  list(TRANSFORM turntable_names PREPEND ${frames_folder}/ OUTPUT_VARIABLE turntable_files)
  add_custom_command(OUTPUT ${turntable_files}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${frames_folder}
    COMMAND ${CMAKE_COMMAND} -E copy ${turntable_sources} ${frames_folder}
    DEPENDS ${turntable_sources}
    COMMENT "Putting the turntable beside the program")
  add_custom_target(kalmira_turntable ALL DEPENDS ${turntable_files})
elseif(KALMIRA_ASSET_FOLDER)
  message(STATUS "${KALMIRA_ASSET_FOLDER} has no turntable: the program runs without the rotation")
endif()
# For the tests of the assets, which are configured in another folder.
set_property(GLOBAL PROPERTY KALMIRA_ASSET_FOLDER "${KALMIRA_ASSET_FOLDER}")
set_property(GLOBAL PROPERTY KALMIRA_ICON_SIZES "${KALMIRA_ICON_SIZES}")
set_property(GLOBAL PROPERTY KALMIRA_TURNTABLE_FILES "${turntable_files}")
