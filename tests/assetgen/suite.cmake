# The asset generator's renderer and encoders are libraries of tools/assetgen.
target_link_libraries(${target} PRIVATE house_renderer assetgen_image)
