# Warnings for our own code only; third-party headers come in as SYSTEM through imported targets.
add_library(dino_warnings INTERFACE)
target_compile_options(dino_warnings INTERFACE -Wall -Wextra -Wno-missing-field-initializers)

# Types register themselves for reflection from static initializers in their own .cpp files, which
# nothing else may reference (a script made only from a scene file). A plain static library would let
# the linker drop those objects, so our libraries are always linked whole.
function(dino_link target vis)
  foreach(lib IN LISTS ARGN)
    if(lib MATCHES "^dino_")
      target_link_libraries(${target} ${vis} "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
    else()
      target_link_libraries(${target} ${vis} ${lib})
    endif()
  endforeach()
endfunction()

# dino_area(NAME name [DEPS dep...] [TEST_DEPS dep...])
# Builds src/platform/<name>/*.cpp into the static library dino_<name> and, when tests are on,
# tests/platform/<name>/*.cpp into test_<name>. Each area builds on its own so a half-finished
# file in one area never breaks the build of another.
function(dino_area)
  cmake_parse_arguments(A "" "NAME;DIR" "DEPS;TEST_DEPS" ${ARGN})
  if(NOT A_DIR)
    set(A_DIR src/platform/${A_NAME})
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${A_DIR}/*.cpp)
  if(srcs)
    add_library(dino_${A_NAME} STATIC ${srcs})
    set(vis PUBLIC)
    target_link_libraries(dino_${A_NAME} PRIVATE dino_warnings)
  else()
    add_library(dino_${A_NAME} INTERFACE)
    set(vis INTERFACE)
  endif()
  target_include_directories(dino_${A_NAME} ${vis} ${PROJECT_SOURCE_DIR}/src)
  dino_link(dino_${A_NAME} ${vis} ${A_DEPS})
  string(REPLACE "src/" "tests/" tdir ${A_DIR})
  dino_tests(NAME ${A_NAME} DIR ${tdir} DEPS dino_${A_NAME} ${A_TEST_DEPS})
endfunction()

# dino_tests(NAME name DIR dir DEPS ...): one GoogleTest executable per folder, registered with CTest.
function(dino_tests)
  cmake_parse_arguments(T "" "NAME;DIR" "DEPS" ${ARGN})
  if(NOT DINO_BUILD_TESTS)
    return()
  endif()
  file(GLOB tsrcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${T_DIR}/*.cpp)
  if(NOT tsrcs)
    return()
  endif()
  add_executable(test_${T_NAME} ${tsrcs})
  dino_link(test_${T_NAME} PRIVATE ${T_DEPS})
  target_link_libraries(test_${T_NAME} PRIVATE dino_warnings GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(test_${T_NAME} PRIVATE DINO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(test_${T_NAME} WORKING_DIRECTORY ${PROJECT_BINARY_DIR} DISCOVERY_TIMEOUT 60
                       PROPERTIES LABELS ${T_NAME})
endfunction()
