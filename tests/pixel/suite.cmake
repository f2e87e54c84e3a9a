# The pixel tests load the blend library from the build tree
# (BLEND_LIBRARY_PATH) and also carry it as the resource "DATA2", as the
# program does. A second, partial module lacks one entry, for the loader's
# failure path (PARTIAL_BLEND_LIBRARY_PATH).
set(blend_library_file ${CMAKE_BINARY_DIR}/blendlib/iBitmaps.so)
add_dependencies(${target} iBitmaps)
kalmira_embed(${target} NAME DATA2 FILE ${blend_library_file})

add_library(test_partial_blendlib MODULE ${dir}/partial_blendlib/partial_blendlib.cpp)
set_target_properties(test_partial_blendlib PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
add_dependencies(${target} test_partial_blendlib)

target_compile_definitions(${target} PRIVATE
  BLEND_LIBRARY_PATH="${blend_library_file}"
  PARTIAL_BLEND_LIBRARY_PATH="$<TARGET_FILE:test_partial_blendlib>")
target_link_libraries(${target} PRIVATE ${CMAKE_DL_LIBS})
