# The string table. English is written in english_texts.cpp; every other
# language of languages.cpp comes from po/<code>.po, turned into C++ by
# tessaro-po-table at build time. Nothing is read at run time.
add_library(tessaro_english STATIC ${CMAKE_CURRENT_LIST_DIR}/english_texts.cpp
            ${CMAKE_CURRENT_LIST_DIR}/languages.cpp)
target_include_directories(tessaro_english PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tessaro_english PRIVATE tessaro_warnings)

add_executable(tessaro-po-table ${PROJECT_SOURCE_DIR}/tools/po_table/main.cpp
               ${PROJECT_SOURCE_DIR}/tools/po_table/po_file.cpp)
target_link_libraries(tessaro-po-table PRIVATE tessaro_english tessaro_warnings)
set_target_properties(tessaro-po-table PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                      ${CMAKE_BINARY_DIR}/tools)

set(_translations ${CMAKE_BINARY_DIR}/generated/translated_texts.cpp)
add_custom_command(
  OUTPUT ${_translations}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND tessaro-po-table table ${_translations} ${TESSARO_PO_DIR}
  DEPENDS tessaro-po-table ${TESSARO_PO_FILES}
  COMMENT "Compiling the translations of po/ into the string table"
  VERBATIM)

add_library(tessaro_strings STATIC ${CMAKE_CURRENT_LIST_DIR}/strings.cpp
            ${CMAKE_CURRENT_LIST_DIR}/card_names.cpp ${CMAKE_CURRENT_LIST_DIR}/sentences.cpp
            ${_translations})
target_include_directories(tessaro_strings PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tessaro_strings PUBLIC tessaro_english PRIVATE tessaro_warnings)
