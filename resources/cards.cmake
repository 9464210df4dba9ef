# The reader of the card-face library file (cards.dat). Plain C++: it reads
# the index and hands out PNG bytes; decoding is the window's business.
add_library(tessaro_card_library STATIC ${CMAKE_CURRENT_LIST_DIR}/card_library.cpp)
target_include_directories(tessaro_card_library PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tessaro_card_library PRIVATE tessaro_warnings)
