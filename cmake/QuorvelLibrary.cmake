# SPDX-License-Identifier: GPL-3.0-or-later
# What a program run from the build tree needs to find its files (the installed one
# finds them beside itself): set for the tests here, and by scripts/play.sh.
set(QUORVEL_BUILD_TREE_ENV "QUORVEL_ASSETS_DIR=${CMAKE_SOURCE_DIR}/assets"
    "QUORVEL_LOCALE_DIR=${CMAKE_BINARY_DIR}/locale")

# quorvel_library(NAME DIR [DEPS ...]): a static library of every .cpp in DIR
# (not recursing), with the repository root as include root so headers are
# included as "engine/core/object.h".
function(quorvel_library name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  if(ARGN)
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()

# quorvel_test(NAME DIR [DEPS ...]): one GoogleTest program of every .cpp in DIR.
function(quorvel_test name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  # Every test program aborts on a broken rule (tests/support/checks_abort.cpp).
  add_executable(${name} ${sources} ${CMAKE_SOURCE_DIR}/tests/support/checks_abort.cpp)
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QUORVEL_TEST=1;${QUORVEL_BUILD_TREE_ENV}")
endfunction()
