# The asset generator's renderer and encoders are libraries of tools/assetgen.
target_link_libraries(${target} PRIVATE house_renderer assetgen_image)

# The built assets: the generator's pieces, the archives of this build (or of
# the build named by KALMIRA_ASSETS_DIR; the tests skip without assets) and
# the checked-in list of what the scene names.
target_link_libraries(${target} PRIVATE assetgen_core)
get_property(asset_folder GLOBAL PROPERTY KALMIRA_ASSET_FOLDER)
if(TARGET kalmira_assets)
  add_dependencies(${target} kalmira_assets)
endif()
add_dependencies(${target} idata assetgen)
target_compile_definitions(${target} PRIVATE
  KALMIRA_ASSET_FOLDER="${asset_folder}"
  ASSET_LIST_FILE="${dir}/expected_assets.txt"
  IDATA_TOOL="$<TARGET_FILE:idata>"
  ASSETGEN_TOOL="$<TARGET_FILE:assetgen>"
  FONT_SOURCE="${CMAKE_SOURCE_DIR}/assets/fonts/DejaVuSansCondensed.ttf"
  SCENE_FILE="${CMAKE_SOURCE_DIR}/assets/scene/forma.txt")
