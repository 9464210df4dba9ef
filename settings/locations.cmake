# Where the settings file and the data files are looked for.
target_sources(tessaro_settings PRIVATE ${CMAKE_CURRENT_LIST_DIR}/locations.cpp)
