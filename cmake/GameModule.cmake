# One static library per folder; its tests in tests/ become one executable whose cases CTest runs
# one by one.
#
#   game_module(NAME platform_engine DEPS ... [PRIVATE_DEPS ...] [TEST_DEPS ...] [LONG_TESTS ...]
#               [TEST_ENVIRONMENT VAR=value ...])
#
# Sources are every .cpp below the folder except those under tests/.
# Include paths are rooted at the repository, so headers are included as "platform/engine/Foo.h".
# LONG_TESTS names cases ("Suite.Case") that may take GAME_LONG_TEST_TIMEOUT instead of
# GAME_TEST_TIMEOUT; a name that no longer exists fails the test run. TEST_ENVIRONMENT adds
# variables to the cases' environment; values may use generator expressions ($<TARGET_FILE:...>).

include(GoogleTest)

set(GAME_PCH_TARGET "" CACHE INTERNAL "")
set(GAME_TEST_TIMEOUT 120 CACHE STRING "Seconds one test case may take")
set(GAME_LONG_TEST_TIMEOUT 600 CACHE STRING "Seconds a case named in LONG_TESTS may take")

# Warnings of our own code; errors too with GAME_WERROR. Third-party code is never built here and
# its headers come in as system headers.
function(game_own_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(GAME_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# GCC 12 misreads libstdc++'s string and vector code once it is inlined into optimised builds
# (plain assignments and appends reported as overlapping or oversized copies inside char_traits.h
# and stl_algobase.h). Test code keeps them as warnings; our libraries are kept free of them.
function(game_relax_gcc12_false_positives target)
  if(GAME_WERROR AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-error=restrict -Wno-error=stringop-overflow
                                             -Wno-error=array-bounds)
  endif()
endfunction()

function(game_module)
  cmake_parse_arguments(M "" "NAME" "DEPS;PRIVATE_DEPS;TEST_DEPS;LONG_TESTS;TEST_ENVIRONMENT" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/tests/")
  if(srcs)
    add_library(${M_NAME} STATIC ${srcs})
    target_include_directories(${M_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${M_NAME} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
    game_use_pch(${M_NAME})
    game_own_target(${M_NAME})
  else()
    add_library(${M_NAME} INTERFACE)
    target_include_directories(${M_NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${M_NAME} INTERFACE ${M_DEPS})
  endif()

  if(GAME_TESTS)
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    if(tests)
      game_test_executable(${M_NAME}_tests LONG_TESTS ${M_LONG_TESTS} ENVIRONMENT ${M_TEST_ENVIRONMENT}
                           SOURCES ${tests})
      target_link_libraries(${M_NAME}_tests PRIVATE ${M_NAME} ${M_TEST_DEPS})
    endif()
  endif()
endfunction()

# A GoogleTest executable whose cases CTest discovers when the tests run (not at build time), each
# with the time-out, the folder's label and the test environment. Every case runs in a process of
# its own and cases run in parallel: the data folder is per executable, so a case that writes files
# keeps them in a scratch folder of its own (platform/testing/ScratchFolder.h).
function(game_test_executable target)
  cmake_parse_arguments(T "" "" "SOURCES;LONG_TESTS;ENVIRONMENT" ${ARGN})
  add_executable(${target} ${T_SOURCES})
  target_link_libraries(${target} PRIVATE platform_testing game_test_main GTest::gtest GTest::gmock)
  game_use_pch(${target})
  game_own_target(${target})
  game_relax_gcc12_false_positives(${target})

  file(RELATIVE_PATH label ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "_tests$" "" short ${target})
  set(cases ${target}_CASES)
  gtest_discover_tests(${target}
    TEST_PREFIX "${short}."
    TEST_LIST ${cases}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120)

  # Properties go on after discovery, from a script of our own: values with semicolons (the
  # environment) do not survive gtest_discover_tests' PROPERTIES.
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_properties.cmake)
  set(body "foreach(case IN LISTS ${cases})\n")
  string(APPEND body "  set_tests_properties(\"\${case}\" PROPERTIES\n")
  string(APPEND body "    LABELS \"${label}\"\n    TIMEOUT ${GAME_TEST_TIMEOUT}\n")
  string(APPEND body "    ENVIRONMENT \"GAME_RESOURCES_DIR=${PROJECT_SOURCE_DIR}/resources;")
  string(APPEND body "GAME_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp;GAME_DATA_DIR=${CMAKE_BINARY_DIR}/test-data/${short}")
  foreach(variable IN LISTS T_ENVIRONMENT)
    string(APPEND body ";${variable}")
  endforeach()
  string(APPEND body "\")\n")
  string(APPEND body "endforeach()\n")
  foreach(long IN LISTS T_LONG_TESTS)
    string(APPEND body "list(FIND ${cases} \"${short}.${long}\" found)\nif(found EQUAL -1)\n")
    string(APPEND body "  message(FATAL_ERROR \"${target}: no case ${long} for its longer time-out\")\n")
    string(APPEND body "endif()\n")
    string(APPEND body "set_tests_properties(\"${short}.${long}\" PROPERTIES TIMEOUT ${GAME_LONG_TEST_TIMEOUT})\n")
  endforeach()
  file(GENERATE OUTPUT ${script} CONTENT "${body}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# Standard headers only: third-party headers stay out of the precompiled header.
function(game_use_pch target)
  if(NOT GAME_PCH_TARGET)
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
    set(GAME_PCH_TARGET ${target} CACHE INTERNAL "")
  else()
    target_precompile_headers(${target} REUSE_FROM ${GAME_PCH_TARGET})
  endif()
endfunction()
