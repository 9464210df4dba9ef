# Link-time optimisation of the shipped programs in a Release build.
#
#   tessaro_link_time_optimised(TARGET...)
#
# marks the programs that ship (the game, its sound module, the simulator)
# and the benchmarks measured against them. Every object carries both its
# machine code and the compiler's intermediate form (GCC's fat objects): the
# marked programs are linked from the intermediate form, the build tools and
# the test programs from the machine code, so the libraries are not compiled
# again at the link of each test program. A tree built for the game alone is
# built with the same flags, so the suite added to it later (scripts/build)
# takes the game's objects as they are.
set(TESSARO_LTO_LINK_OPTIONS "")
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT TESSARO_SANITIZE)
  include(CheckIPOSupported)
  check_ipo_supported(RESULT _lto_supported OUTPUT _lto_output LANGUAGES C CXX)
  if(NOT _lto_supported)
    message(STATUS "Link-time optimisation is not supported here: ${_lto_output}")
  elseif(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-flto=auto -ffat-lto-objects)
    set(TESSARO_LTO_LINK_OPTIONS -flto=auto)
    # Archives of intermediate objects need GCC's archiver for their index.
    set(CMAKE_AR ${CMAKE_CXX_COMPILER_AR})
    set(CMAKE_RANLIB ${CMAKE_CXX_COMPILER_RANLIB})
  else()
    set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ON)
  endif()
endif()

function(tessaro_link_time_optimised)
  foreach(target ${ARGN})
    target_link_options(${target} PRIVATE ${TESSARO_LTO_LINK_OPTIONS})
  endforeach()
endfunction()
