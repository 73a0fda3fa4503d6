# One static library per folder; its tests in tests/ become one executable registered with CTest.
#
#   game_module(NAME platform_engine DEPS ... [PRIVATE_DEPS ...] [TEST_DEPS ...])
#
# Sources are every .cpp below the folder except those under tests/.
# Include paths are rooted at the repository, so headers are included as "platform/engine/Foo.h".

set(GAME_PCH_TARGET "" CACHE INTERNAL "")

function(game_module)
  cmake_parse_arguments(M "" "NAME" "DEPS;PRIVATE_DEPS;TEST_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/tests/")
  if(srcs)
    add_library(${M_NAME} STATIC ${srcs})
    target_include_directories(${M_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${M_NAME} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
    game_use_pch(${M_NAME})
  else()
    add_library(${M_NAME} INTERFACE)
    target_include_directories(${M_NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${M_NAME} INTERFACE ${M_DEPS})
  endif()

  if(GAME_TESTS)
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    if(tests)
      add_executable(${M_NAME}_tests ${tests})
      target_link_libraries(${M_NAME}_tests PRIVATE ${M_NAME} ${M_TEST_DEPS} GTest::gtest GTest::gmock game_test_main)
      game_use_pch(${M_NAME}_tests)
      add_test(NAME ${M_NAME} COMMAND ${M_NAME}_tests)
      set_tests_properties(${M_NAME} PROPERTIES
        ENVIRONMENT "GAME_RESOURCES_DIR=${PROJECT_SOURCE_DIR}/resources;GAME_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp;GAME_DATA_DIR=${CMAKE_BINARY_DIR}/test-data/${M_NAME}")
    endif()
  endif()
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
