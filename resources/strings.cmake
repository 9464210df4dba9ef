# The string table of both languages, compiled in.
add_library(tessaro_strings STATIC ${CMAKE_CURRENT_LIST_DIR}/strings.cpp)
target_include_directories(tessaro_strings PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tessaro_strings PRIVATE tessaro_warnings)
