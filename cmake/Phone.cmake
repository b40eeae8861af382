# Build helpers shared by every folder.

set(PHONE_WARNINGS -Wall -Wextra -Wno-unused-parameter)
if(PHONE_WERROR)
  list(APPEND PHONE_WARNINGS -Werror)
endif()

if(PHONE_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(PHONE_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
if(PHONE_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# Adds every subfolder of DIR that has a CMakeLists.txt, in name order.
function(phone_add_subdirs dir)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${dir}
       ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# phone_library(<target> [STATIC] [SOURCES_GLOB <glob>...] [SOURCES <file>...]
#               [PUBLIC_LINKS <lib>...] [PRIVATE_LINKS <lib>...] [INCLUDE <dir>...])
# A shared library from the .cpp files of the current folder (and src/ if it
# exists). Public headers: the folder itself and include/ when present.
# Symbols of other logic libraries stay unresolved: the process that loads the
# library resolves them.
function(phone_library target)
  cmake_parse_arguments(A "STATIC" "" "SOURCES;SOURCES_GLOB;PUBLIC_LINKS;PRIVATE_LINKS;INCLUDE" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  foreach(g ${A_SOURCES_GLOB})
    file(GLOB more CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${g})
    list(APPEND srcs ${more})
  endforeach()
  list(APPEND srcs ${A_SOURCES})
  if(NOT srcs)
    # Nothing written yet in this library: no target, so dependants fail loudly.
    message(STATUS "${target}: no sources yet, not built")
    return()
  endif()
  if(A_STATIC)
    add_library(${target} STATIC ${srcs})
  else()
    add_library(${target} SHARED ${srcs})
  endif()
  target_compile_options(${target} PRIVATE ${PHONE_WARNINGS})
  set(incs ${CMAKE_CURRENT_SOURCE_DIR})
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/include)
    list(APPEND incs ${CMAKE_CURRENT_SOURCE_DIR}/include)
  endif()
  foreach(i ${A_INCLUDE})
    list(APPEND incs ${CMAKE_CURRENT_SOURCE_DIR}/${i})
  endforeach()
  target_include_directories(${target} PUBLIC ${incs})
  target_link_libraries(${target} PUBLIC ${A_PUBLIC_LINKS} PRIVATE ${A_PRIVATE_LINKS})
endfunction()

# phone_tests(<name> LABEL <label> LINKS <lib>... [SOURCES_GLOB <glob>...]
#             [PROPERTIES <name> <value>...])
# One GoogleTest executable from test/*.cpp of the current folder; each test
# case runs as its own CTest test (a fresh process, so singletons start clean).
# PROPERTIES are further CTest properties of every test case (a RESOURCE_LOCK
# for tests that need the same fixed port, for example).
# The executable is made at the end of the configure step, once every library
# of the tree is known; when one of its libraries is not built yet, it is left
# out with a note.
function(phone_tests name)
  if(NOT PHONE_BUILD_TESTS)
    return()
  endif()
  # A deferred call evaluates its arguments when it runs, so expand them now.
  set(args "")
  foreach(a ${name} ${CMAKE_CURRENT_SOURCE_DIR} ${ARGN})
    string(APPEND args " [==[${a}]==]")
  endforeach()
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [==[${PROJECT_SOURCE_DIR}]==] CALL _phone_tests_create ${args})")
endfunction()

function(_phone_tests_create name dir)
  cmake_parse_arguments(A "" "LABEL" "LINKS;SOURCES_GLOB;PROPERTIES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/test/*.cpp)
  foreach(g ${A_SOURCES_GLOB})
    file(GLOB more CONFIGURE_DEPENDS ${dir}/${g})
    list(APPEND srcs ${more})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  foreach(l ${A_LINKS})
    if(NOT TARGET ${l} AND NOT l MATCHES "::|^-")
      message(STATUS "${name}: ${l} is not built yet, tests left out")
      return()
    endif()
  endforeach()
  add_executable(${name} ${srcs})
  target_compile_options(${name} PRIVATE ${PHONE_WARNINGS})
  target_include_directories(${name} PRIVATE ${dir} ${dir}/test)
  target_link_libraries(${name} PRIVATE ${A_LINKS} phone_test_support GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    PHONE_TEST_DATA_DIR="${dir}/test/data"
    PHONE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    PHONE_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(NOT A_LABEL)
    set(A_LABEL ${name})
  endif()
  gtest_discover_tests(${name} PROPERTIES LABELS ${A_LABEL} TIMEOUT 120 ${A_PROPERTIES}
                       DISCOVERY_TIMEOUT 60)
endfunction()

# phone_export_check(<target> <list file> <label> [<pattern>])
# A CTest test under the label that the shared library exports each name of
# the list (test/support/check_exports.sh); on a miss it prints the exported
# names that match the pattern.
function(phone_export_check target names label)
  if(TARGET ${target} AND PHONE_BUILD_TESTS)
    add_test(NAME ${target}_exported_names
      COMMAND sh ${PROJECT_SOURCE_DIR}/test/support/check_exports.sh ${CMAKE_NM}
              $<TARGET_FILE:${target}> ${names} ${ARGN})
    set_tests_properties(${target}_exported_names PROPERTIES LABELS ${label})
  endif()
endfunction()

# phone_fuzz(<name> SOURCES <file>... LINKS <lib>... [CORPUS <dir>...])
# A libFuzzer target; only built with PHONE_FUZZ. The corpus folders (seed
# files) are recorded for .ci/run in fuzz-targets.txt of the build folder.
function(phone_fuzz name)
  if(NOT PHONE_FUZZ)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;LINKS;CORPUS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  add_dependencies(fuzz_all ${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz-bin)
  target_compile_options(${name} PRIVATE ${PHONE_WARNINGS})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${A_LINKS})
  set(dirs "")
  foreach(c ${A_CORPUS})
    if(IS_ABSOLUTE ${c})
      list(APPEND dirs ${c})
    else()
      list(APPEND dirs ${CMAKE_CURRENT_SOURCE_DIR}/${c})
    endif()
  endforeach()
  string(REPLACE ";" " " dirs "${dirs}")
  file(APPEND ${PROJECT_BINARY_DIR}/fuzz-targets.txt "${PROJECT_BINARY_DIR}/fuzz-bin/${name} ${dirs}\n")
endfunction()

# Outside dependencies, from Debian's packages.
find_package(pugixml REQUIRED)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(TINYXML REQUIRED IMPORTED_TARGET tinyxml)
pkg_check_modules(STROPHE REQUIRED IMPORTED_TARGET libstrophe)
# PkgConfig::CURL, PkgConfig::TINYXML, PkgConfig::STROPHE and pugixml::pugixml
# are the targets to link. Qt 5 is found by the phone shell's own folder.
