# The translations: po/<code>.po for every code in po/LINGUAS. The string
# table (resources/strings.cmake), the desktop entry and the metainfo
# (cmake/Install.cmake) are made from them.
set(TESSARO_PO_DIR ${PROJECT_SOURCE_DIR}/po)
file(STRINGS ${TESSARO_PO_DIR}/LINGUAS TESSARO_LINGUAS REGEX "^[^#]")
list(TRANSFORM TESSARO_LINGUAS STRIP)
set(TESSARO_PO_FILES ${TESSARO_LINGUAS})
list(TRANSFORM TESSARO_PO_FILES PREPEND ${TESSARO_PO_DIR}/)
list(TRANSFORM TESSARO_PO_FILES APPEND .po)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${TESSARO_PO_DIR}/LINGUAS)
