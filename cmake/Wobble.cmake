# Helpers that turn a folder into a library target and its test folder into a
# test executable. Keeping this in one place means adding a file never needs a
# CMake edit.

set(WOBBLE_WARNINGS -Wall -Wextra -Wno-unused-parameter)
set_property(GLOBAL PROPERTY WOBBLE_ENGINE_MODULES "")

# A target exports only its own folder, through a staging folder of links in
# the build tree (include/<target>/<dir> -> <source>/<dir>). So a target sees
# the folders of what it links and nothing else, and `#include "engine/core/X.h"`
# reads the same everywhere; an include of a folder the target does not link
# fails to compile.
function(wobble_stage out name dir)
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  get_filename_component(parent ${root}/${dir} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir} ${root}/${dir} SYMBOLIC)
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# NOTESTS: the module's tests are built with the other modules of its layer
# (see wobble_game_subsystems).
function(wobble_module name dir)
  cmake_parse_arguments(M "NOTESTS" "" "DEPS;EXCLUDE" ${ARGN})
  # WOBBLE_SKIP_MODULES lets a developer leave out a module that is mid-change.
  if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${dir} OR name IN_LIST WOBBLE_SKIP_MODULES)
    return()
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  foreach(ex IN LISTS M_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${ex}/")
  endforeach()
  set(deps "")
  foreach(d IN LISTS M_DEPS)
    if(TARGET ${d} OR d MATCHES "::")
      list(APPEND deps ${d})
    endif()
  endforeach()
  wobble_stage(stage ${name} ${dir})
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${stage})
    target_compile_options(${name} PRIVATE ${WOBBLE_WARNINGS})
    target_link_libraries(${name} PUBLIC ${deps})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${stage})
    target_link_libraries(${name} INTERFACE ${deps})
  endif()
  if(dir MATCHES "^engine/")
    set_property(GLOBAL APPEND PROPERTY WOBBLE_ENGINE_MODULES ${name})
  endif()
  if(NOT M_NOTESTS)
    wobble_tests(${name} ${dir} ${name} EXCLUDE ${M_EXCLUDE})
  endif()
endfunction()

# The test executable <name>_tests: every .cpp below tests/<dir>, linked with
# `lib`, each test started from a fresh process state. Tests see the tests/
# folder (shared fixtures), bench/ (the counting allocator) and what `lib` exports.
function(wobble_tests name dir lib)
  cmake_parse_arguments(T "" "" "EXCLUDE" ${ARGN})
  if(NOT WOBBLE_TESTS OR NOT EXISTS ${CMAKE_SOURCE_DIR}/tests/${dir})
    return()
  endif()
  file(GLOB_RECURSE tsrcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  foreach(ex IN LISTS T_EXCLUDE)
    list(FILTER tsrcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/tests/${ex}/")
  endforeach()
  if(NOT tsrcs)
    return()
  endif()
  wobble_stage(tstage wobble_tests tests)
  wobble_stage(tstage wobble_tests bench)
  add_executable(${name}_tests ${tsrcs} ${CMAKE_SOURCE_DIR}/tests/FreshProcessState.cpp)
  target_compile_options(${name}_tests PRIVATE ${WOBBLE_WARNINGS})
  target_link_libraries(${name}_tests PRIVATE ${lib} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name}_tests PRIVATE ${tstage})
  # Tests that read the checkout's own files find it from any folder.
  target_compile_definitions(${name}_tests PRIVATE WOBBLE_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "WOBBLE_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

# The game's subsystems, lowest first (game/README.md gives the order). Each
# folder of game/ is a target that sees the engine, the platform and the
# subsystems before it; a folder that does not exist yet is skipped, so a new
# subsystem needs only its name in the list. `wobble_game` links them all, and
# every test below tests/game goes into one wobble_game_tests.
function(wobble_game_subsystems)
  set(below "")
  foreach(sub IN LISTS ARGN)
    wobble_module(wobble_game_${sub} game/${sub} NOTESTS DEPS wobble_engine wobble_platform ${below})
    if(TARGET wobble_game_${sub})
      list(APPEND below wobble_game_${sub})
    endif()
  endforeach()
  # The back-edges make the subsystems one cycle of static libraries; the
  # linker needs a pass over the cycle for each step down a chain of layers.
  list(LENGTH below passes)
  foreach(t IN LISTS below)
    set_property(TARGET ${t} PROPERTY LINK_INTERFACE_MULTIPLICITY ${passes})
  endforeach()
  add_library(wobble_game INTERFACE)
  target_link_libraries(wobble_game INTERFACE ${below})
  wobble_tests(wobble_game game wobble_game)
endfunction()

# A subsystem that includes from one after it (game/README.md says why each
# remains). Only its own sources see the later one, not its users; with
# HEADERS its headers include the later one too, so its users see it as well.
function(wobble_game_back_edge from to)
  cmake_parse_arguments(B "HEADERS" "" "" ${ARGN})
  if(NOT TARGET wobble_game_${from} OR NOT TARGET wobble_game_${to})
    return()
  endif()
  get_target_property(kind wobble_game_${from} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(wobble_game_${from} INTERFACE wobble_game_${to})
  elseif(B_HEADERS)
    target_link_libraries(wobble_game_${from} PUBLIC wobble_game_${to})
  else()
    target_link_libraries(wobble_game_${from} PRIVATE wobble_game_${to})
  endif()
endfunction()

function(wobble_engine_umbrella name)
  get_property(mods GLOBAL PROPERTY WOBBLE_ENGINE_MODULES)
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${mods})
endfunction()

# Every layer that exists, top first (the link order static libraries need).
function(wobble_all_layers out)
  set(layers "")
  foreach(t wobble_content wobble_skeletons wobble_art wobble_sounds wobble_game wobble_platform wobble_engine)
    if(TARGET ${t})
      list(APPEND layers ${t})
    endif()
  endforeach()
  set(${out} ${layers} PARENT_SCOPE)
endfunction()
