# A small archive packed by the packing tool at build time and linked into
# the test program as the resource "TESTDATA".
set(fixture_archive ${CMAKE_CURRENT_BINARY_DIR}/testdata.idata)
file(GLOB_RECURSE fixture_files CONFIGURE_DEPENDS ${dir}/fixture/*)
add_custom_command(OUTPUT ${fixture_archive}
  COMMAND idata pack ${fixture_archive} ${dir}/fixture
  DEPENDS idata ${fixture_files}
  COMMENT "Packing the test archive")
add_custom_target(test_resources_fixture DEPENDS ${fixture_archive})
add_dependencies(${target} test_resources_fixture idata)
kalmira_embed(${target} NAME TESTDATA FILE ${fixture_archive})
target_compile_definitions(${target} PRIVATE IDATA_TOOL="$<TARGET_FILE:idata>")
