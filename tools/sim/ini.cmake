# The "ini" subcommand of tessaro-sim; included right after the target is made.
target_sources(tessaro-sim PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ini_command.cpp)
target_link_libraries(tessaro-sim PRIVATE tessaro_settings)
target_compile_definitions(tessaro-sim PRIVATE TESSARO_SIM_HAS_INI)
