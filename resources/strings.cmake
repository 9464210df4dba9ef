# The string table of both languages, compiled in, and beside it the names a
# screen reader gives the cards and pictures (texts without ids).
add_library(tessaro_strings STATIC ${CMAKE_CURRENT_LIST_DIR}/strings.cpp
            ${CMAKE_CURRENT_LIST_DIR}/card_names.cpp)
target_include_directories(tessaro_strings PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tessaro_strings PRIVATE tessaro_warnings)
