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

# Compiling a target's sources in batches parses the project's headers and instantiates its record
# templates once per batch instead of once per file: most of a clean build's time. The batches are
# files of our own that include the sources by their path from the source root, so their text is the
# same in every checkout and the compiler cache serves one checkout from another.
option(GAME_UNITY "Compile each target's sources in batches" ON)
set(GAME_UNITY_BATCH 8 CACHE STRING "Sources in one batch")

set(GAME_PCH_TARGET "" CACHE INTERNAL "")
set(GAME_TEST_TIMEOUT 120 CACHE STRING "Seconds one test case may take")
set(GAME_LONG_TEST_TIMEOUT 900 CACHE STRING "Seconds a case named in LONG_TESTS may take")

# Warnings of our own code; errors too with GAME_WERROR. Third-party code is never built here and
# its headers come in as system headers.
function(game_own_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(GAME_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # A class of one file that holds a type of that file's anonymous namespace: fine in a batch too.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  if(GAME_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# GCC 12 misreads libstdc++'s string and vector code once it is inlined into optimised builds
# (plain assignments and appends reported as overlapping or oversized copies inside char_traits.h
# and stl_algobase.h, and the strings of a braced list of records as maybe uninitialised). Test and
# benchmark code keeps them as warnings; our libraries are kept free of them.
function(game_relax_gcc12_false_positives target)
  if(GAME_WERROR AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-error=restrict -Wno-error=stringop-overflow
                                             -Wno-error=array-bounds -Wno-error=maybe-uninitialized)
  endif()
endfunction()

# The batch files of `sources` (absolute paths inside the source tree) for `target`, in
# `out_var`; the sources themselves when batching is off or there are too few of them. The batches
# are made by scripts/unity-batches, which keeps sources whose file-local names clash apart; it runs
# again whenever a source changes, so a new clash moves a file rather than breaking the build.
function(game_unity_sources target out_var)
  # A source with compile settings of its own (set before game_module) is compiled on its own, as a
  # batch would drop them.
  set(sources)
  set(alone)
  foreach(src IN LISTS ARGN)
    get_source_file_property(own_definitions ${src} COMPILE_DEFINITIONS)
    get_source_file_property(own_options ${src} COMPILE_OPTIONS)
    get_source_file_property(own_pch ${src} SKIP_PRECOMPILE_HEADERS)
    if(own_definitions OR own_options OR own_pch)
      list(APPEND alone ${src})
    else()
      list(APPEND sources ${src})
    endif()
  endforeach()
  list(LENGTH sources count)
  if(NOT GAME_UNITY OR count LESS 3)
    set(${out_var} ${sources} ${alone} PARENT_SCOPE)
    return()
  endif()
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(script ${PROJECT_SOURCE_DIR}/scripts/unity-batches)
  execute_process(COMMAND ${Python3_EXECUTABLE} ${script} count ${PROJECT_SOURCE_DIR} ${GAME_UNITY_BATCH} ${sources}
                  OUTPUT_VARIABLE batch_count OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "scripts/unity-batches failed for ${target}")
  endif()
  set(prefix ${CMAKE_CURRENT_BINARY_DIR}/batches/${target}_)
  set(write ${Python3_EXECUTABLE} ${script} write ${PROJECT_SOURCE_DIR} ${GAME_UNITY_BATCH} ${batch_count} ${prefix}
            ${sources})
  execute_process(COMMAND ${write} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "scripts/unity-batches failed for ${target}")
  endif()
  set(batches)
  math(EXPR last "${batch_count} - 1")
  foreach(index RANGE ${last})
    list(APPEND batches ${prefix}${index}.cpp)
  endforeach()
  add_custom_command(OUTPUT ${prefix}stamp BYPRODUCTS ${batches}
                     COMMAND ${write} COMMAND ${CMAKE_COMMAND} -E touch ${prefix}stamp
                     DEPENDS ${script} ${sources} COMMENT "Batching the sources of ${target}" VERBATIM)
  add_custom_target(${target}_batches DEPENDS ${prefix}stamp)
  set(${out_var} ${batches} ${alone} PARENT_SCOPE)
endfunction()

# Makes `target` wait for its batches (game_unity_sources) to be current.
function(game_unity_depend target)
  if(TARGET ${target}_batches)
    add_dependencies(${target} ${target}_batches)
  endif()
endfunction()

function(game_module)
  cmake_parse_arguments(M "" "NAME" "DEPS;PRIVATE_DEPS;TEST_DEPS;LONG_TESTS;TEST_ENVIRONMENT" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/tests/")
  # Test support (fakes, fixtures) of the folder: a library of its own for the tests, never in the
  # folder's library, so no program links a fake.
  list(FILTER srcs EXCLUDE REGEX "/testing/")
  # A subfolder with a CMakeLists.txt of its own is another module: its sources are not this one's
  # (the admin client, say, must not reach the player program through the folder above it).
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(nested_list IN LISTS nested)
    get_filename_component(nested_dir ${nested_list} DIRECTORY)
    string(LENGTH "${nested_dir}/" prefix_length)
    set(kept)
    foreach(src IN LISTS srcs)
      string(SUBSTRING "${src}" 0 ${prefix_length} src_prefix)
      if(NOT src_prefix STREQUAL "${nested_dir}/")
        list(APPEND kept ${src})
      endif()
    endforeach()
    set(srcs ${kept})
  endforeach()
  if(srcs)
    game_unity_sources(${M_NAME} compiled ${srcs})
    add_library(${M_NAME} STATIC ${compiled})
    game_unity_depend(${M_NAME})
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
    file(GLOB support CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/testing/*.cpp)
    if(support)
      add_library(${M_NAME}_testing STATIC ${support})
      target_link_libraries(${M_NAME}_testing PUBLIC ${M_NAME})
      game_use_pch(${M_NAME}_testing)
      game_own_target(${M_NAME}_testing)
      set_property(GLOBAL APPEND PROPERTY GAME_TESTING_LIBS ${M_NAME}_testing)
    endif()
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
  set(sources)
  foreach(source IN LISTS T_SOURCES)
    get_filename_component(absolute ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND sources ${absolute})
  endforeach()
  game_unity_sources(${target} compiled ${sources})
  add_executable(${target} ${compiled})
  # Test batches are the heavy compiles: they share the links' pool (CMakeLists.txt).
  set_property(TARGET ${target} PROPERTY JOB_POOL_COMPILE ${GAME_TEST_JOB_POOL})
  game_unity_depend(${target})
  # The tests draw and play the built-in pictures and sounds.
  add_dependencies(${target} game_media)
  target_link_libraries(${target} PRIVATE platform_testing game_test_main GTest::gtest GTest::gmock)
  # The test support of every folder built so far: a test may use the fakes of any folder below it.
  get_property(testing_libs GLOBAL PROPERTY GAME_TESTING_LIBS)
  target_link_libraries(${target} PRIVATE ${testing_libs})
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
    # A high cost starts the long cases first, so a parallel run does not end waiting on one of them.
    string(APPEND body "set_tests_properties(\"${short}.${long}\" PROPERTIES TIMEOUT ${GAME_LONG_TEST_TIMEOUT} COST 100000)\n")
  endforeach()
  file(GENERATE OUTPUT ${script} CONTENT "${body}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# Standard headers only: third-party headers stay out of the precompiled header.
function(game_use_pch target)
  # clang's precompiled header records the checkout's folder, so with it no unit of the fuzz build
  # is served from the compiler cache to another checkout.
  if(GAME_FUZZ)
    return()
  endif()
  if(NOT GAME_PCH_TARGET)
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
    set(GAME_PCH_TARGET ${target} CACHE INTERNAL "")
  else()
    target_precompile_headers(${target} REUSE_FROM ${GAME_PCH_TARGET})
  endif()
endfunction()
