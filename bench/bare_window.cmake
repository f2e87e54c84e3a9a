# The bare SDL window is a plain program: it takes SDL and nothing of the
# framework, so its start-up is SDL's own (the glob above links it like a
# benchmark; its libraries are replaced here).
if(TARGET bare_window)
  set_property(TARGET bare_window PROPERTY LINK_LIBRARIES PkgConfig::SDL2)
endif()
