# The BMP header check for pictures read from outside (resources/bmp_check.h).
add_library(tessaro_bmp_check STATIC ${CMAKE_CURRENT_LIST_DIR}/bmp_check.cpp)
target_include_directories(tessaro_bmp_check PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tessaro_bmp_check PRIVATE tessaro_warnings)
