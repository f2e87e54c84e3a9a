# The rotation benchmark runs the presentation itself (its units and the
# scene and archives it carries) to measure its memory.
if(TARGET rotation_bench)
  target_link_libraries(rotation_bench PRIVATE kalmira_app)
  kalmira_embed_program_assets(rotation_bench)
endif()
