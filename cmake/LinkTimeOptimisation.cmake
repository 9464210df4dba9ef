# Link-time optimisation in a Release build: the rules' hot paths cross
# library boundaries (the string table, the random source, the view).
# Every target of a Release tree is optimised as a whole, the same with or
# without the suite, so that a tree built for the game alone (scripts/run,
# CI's first stage) takes the suite later (scripts/build) with the game's
# objects as they are.
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT TESSARO_SANITIZE)
  include(CheckIPOSupported)
  check_ipo_supported(RESULT _lto_supported OUTPUT _lto_output LANGUAGES C CXX)
  if(_lto_supported)
    set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ON)
  else()
    message(STATUS "Link-time optimisation is not supported here: ${_lto_output}")
  endif()
endif()

