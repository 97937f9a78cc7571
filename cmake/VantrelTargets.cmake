# Shared helpers for the project's targets: warnings as errors in our own code, one static library per
# engine module and game subsystem, one test executable per test folder.

function(vantrel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
                         -Wno-missing-field-initializers
                         $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
                         # GCC 12 reports false overlaps inside std::string at -O3
                         $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
  # The desktop build holds the line on warnings; the browser build (another compiler) shows them.
  if(NOT EMSCRIPTEN)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# vantrel_library(NAME <target> [DEPS ...] [SYSTEM_DEPS ...] [EXTRA_DIRS ...] [REPLACED ...])
# Gathers every .cpp of the calling folder (not its subfolders that have their own CMakeLists), and of
# the EXTRA_DIRS subfolders; REPLACED names files of the folder that an extra folder's file of the same
# name replaces (a platform's own version of a class).
function(vantrel_library)
  cmake_parse_arguments(ARG "" "NAME" "DEPS;SYSTEM_DEPS;EXTRA_DIRS;REPLACED" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(name ${ARG_REPLACED})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${name})
  endforeach()
  foreach(dir ${ARG_EXTRA_DIRS})
    file(GLOB extra CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${extra})
  endforeach()
  if(sources)
    add_library(${ARG_NAME} STATIC ${sources})
    vantrel_warnings(${ARG_NAME})
    target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS} ${ARG_SYSTEM_DEPS})
  else()
    add_library(${ARG_NAME} INTERFACE)
    target_include_directories(${ARG_NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${ARG_NAME} INTERFACE ${ARG_DEPS} ${ARG_SYSTEM_DEPS})
  endif()
endfunction()

# vantrel_test(NAME <target> LIBS ...): one GoogleTest executable from the folder's .cpp files.
function(vantrel_test)
  cmake_parse_arguments(ARG "" "NAME" "LIBS;ENV" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${ARG_NAME} ${sources})
  vantrel_warnings(${ARG_NAME})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${ARG_NAME} PRIVATE VANTREL_ASSETS="${VANTREL_ASSETS_DIR}"
                             VANTREL_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${ARG_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${ARG_ENV}")
endfunction()
