# Sounds, title banner, tool and menu icons and the application icon, made at
# build time by the tools in tools/media into assets/media/.
set(TESSARO_MEDIA_DIR ${CMAKE_BINARY_DIR}/assets/media CACHE INTERNAL "")

find_file(TESSARO_BANNER_FONT DejaVuSerif-BoldItalic.ttf
          PATHS /usr/share/fonts/truetype/dejavu REQUIRED
          DOC "DejaVu Serif Bold Italic (fonts-dejavu-core), the banner's font")
set(_media_svg ${CMAKE_CURRENT_LIST_DIR}/media/tessaro.svg)

# The sounds' names are those of sound_names.h, the one list the maker, the
# program and its sound module share.
set(_sound_names_h ${CMAKE_CURRENT_LIST_DIR}/sound_names.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_sound_names_h})
file(READ ${_sound_names_h} _sound_names_text)
string(REGEX MATCH "kNames{[^}]*}" _sound_names_text "${_sound_names_text}")
string(REGEX MATCHALL "\"[a-z_]+\"" _sound_names "${_sound_names_text}")
if(NOT _sound_names)
  message(FATAL_ERROR "No sound names found in ${_sound_names_h}")
endif()
set(_media_sounds)
foreach(name ${_sound_names})
  string(REPLACE "\"" "" name ${name})
  list(APPEND _media_sounds ${TESSARO_MEDIA_DIR}/${name}.wav)
endforeach()
# The banner and the icons also at twice the size (NAME@2x.EXT), for screens
# at scale 2.
set(_media_pictures)
foreach(suffix "" "@2x")
  list(APPEND _media_pictures ${TESSARO_MEDIA_DIR}/banner${suffix}.bmp)
  foreach(k RANGE 5)
    list(APPEND _media_pictures ${TESSARO_MEDIA_DIR}/tool${k}${suffix}.png
         ${TESSARO_MEDIA_DIR}/tool${k}-grey${suffix}.png)
  endforeach()
  foreach(k RANGE 3)
    list(APPEND _media_pictures ${TESSARO_MEDIA_DIR}/menu${k}${suffix}.png)
  endforeach()
endforeach()
foreach(size 16 22 24 32 48 64 128 256)
  list(APPEND _media_pictures ${TESSARO_MEDIA_DIR}/tessaro-${size}.png)
endforeach()
list(APPEND _media_pictures ${TESSARO_MEDIA_DIR}/tessaro.svg)

add_custom_command(
  OUTPUT ${_media_sounds}
  COMMAND tessaro-sounds ${TESSARO_MEDIA_DIR}
  DEPENDS tessaro-sounds
  COMMENT "Synthesising the game's sounds"
  VERBATIM)
add_custom_command(
  OUTPUT ${_media_pictures}
  COMMAND tessaro-pictures ${TESSARO_MEDIA_DIR} ${TESSARO_BANNER_FONT} ${_media_svg}
  DEPENDS tessaro-pictures ${_media_svg}
  COMMENT "Drawing the banner and icons"
  VERBATIM)
add_custom_target(tessaro_media ALL DEPENDS ${_media_sounds} ${_media_pictures})

set(TESSARO_MEDIA_FILES ${_media_sounds} ${_media_pictures} CACHE INTERNAL "")
