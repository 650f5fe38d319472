# Helpers that keep each module's CMakeLists.txt to a few lines.
#
# nuv_module(NAME [SEALED] DEPS a b ...)
#                                      static library of every *.cpp in the current folder
#                                      (tests/, bench/ and fuzz/ excluded); its users include
#                                      its headers from the folder, unless SEALED: then the
#                                      folder is the module's own alone
# nuv_module_tests(NAME DEPS a b ...)  one GoogleTest binary of tests/*.cpp
# nuv_module_benchmarks(NAME DEPS ...) one Google Benchmark binary of bench/*.cpp

# -Wnull-dereference is left out: with GCC 12 at -O2 it reports paths inside libstdc++'s
# vector growth and inlined byte readers that cannot be null.
set(NUV_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough)

function(nuv_apply_flags target)
  target_compile_options(${target} PRIVATE ${NUV_WARNINGS})
  if(NUV_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(NUV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

function(nuv_module name)
  cmake_parse_arguments(ARG "SEALED" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # A module whose sources have not landed yet still lets its dependants configure.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  if(ARG_SEALED)
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  else()
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  nuv_apply_flags(${name})
endfunction()

function(nuv_module_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name}_tests ${sources})
  target_link_libraries(${name}_tests PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main
                        GTest::gmock)
  nuv_apply_flags(${name}_tests)
  include(GoogleTest)
  gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "NUV_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

function(nuv_module_benchmarks name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  if(NOT NUV_BENCHMARKS)
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/bench/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name}_bench ${sources})
  target_link_libraries(${name}_bench PRIVATE ${ARG_DEPS} benchmark::benchmark
                        benchmark::benchmark_main)
  nuv_apply_flags(${name}_bench)
endfunction()
