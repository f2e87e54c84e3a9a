# The program's units are in kalmira_app (linked by tests/CMakeLists.txt).
# The tests read the presentation's own files from this build's assets (or
# the build named by KALMIRA_ASSETS_DIR); without assets they skip.
get_property(asset_folder GLOBAL PROPERTY KALMIRA_ASSET_FOLDER)
if(TARGET kalmira_assets)
  add_dependencies(${target} kalmira_assets)
endif()
target_compile_definitions(${target} PRIVATE KALMIRA_ASSET_FOLDER="${asset_folder}")
# The presentation's tests run the program's own scene and archives.
kalmira_embed_program_assets(${target})
# The version --version must print.
target_compile_definitions(${target} PRIVATE KALMIRA_TEST_VERSION="${PROJECT_VERSION}")
