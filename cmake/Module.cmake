# dewlets_add_modules(FOLDER ...): adds each module folder of the current folder, in the order
# given (lowest layer first). A folder that does not exist, or has no CMakeLists.txt, is a
# configure error: a module list that silently skips a name hides a typo or a lost folder.
function(dewlets_add_modules)
  foreach(m IN LISTS ARGN)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${m}/CMakeLists.txt)
      message(FATAL_ERROR "module folder ${CMAKE_CURRENT_SOURCE_DIR}/${m} has no CMakeLists.txt: "
                          "create it, or take '${m}' out of the module list in "
                          "${CMAKE_CURRENT_LIST_FILE}")
    endif()
    add_subdirectory(${m})
  endforeach()
endfunction()

# dewlets_include_root(TARGET SCOPE [FOLDER]): gives TARGET an include root that holds only its own
# folder (default: the current one) at its path from the project root, so `#include
# "game/nav/SceneController.h"` works in the module and in the modules that link it, and nowhere
# else. The root is a folder of symbolic links in the build tree (include_roots/TARGET); an include
# of a module the target does not link fails to compile.
function(dewlets_include_root target scope)
  set(folder ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARGC GREATER 2)
    set(folder ${ARGV2})
  endif()
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${folder})
  set(root ${PROJECT_BINARY_DIR}/include_roots/${target})
  get_filename_component(parent ${root}/${rel} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT IS_SYMLINK ${root}/${rel})
    file(CREATE_LINK ${folder} ${root}/${rel} SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# dewlets_module(NAME DEPS ... PRIVATE_DEPS ...): a static library made of every source in the
# current folder. Each module folder is one layer concept, so it lists its own files. It sees its
# own headers and those of the modules it declares (DEPS are public: its headers may use them).
function(dewlets_module name)
  cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${srcs} ${hdrs})
  dewlets_include_root(${name} PUBLIC)
  target_link_libraries(${name} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS} dewlets_warnings)
endfunction()

# dewlets_test(NAME LABEL DEPS ...): one GoogleTest executable from the .cpp files of the current
# folder, each test registered with CTest under LABEL (unit or e2e).
function(dewlets_test name label)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    message(STATUS "${name}: no test sources yet, skipped")
    return()
  endif()
  add_executable(${name} ${srcs})
  # Tests see the whole tree (their shared fixtures live under tests/); what they may call is
  # still what they link.
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock dewlets_warnings)
  gtest_discover_tests(${name} PROPERTIES LABELS ${label} DISCOVERY_TIMEOUT 60)
endfunction()

# dewlets_bench(NAME DEPS ...): a Google Benchmark program from the .cpp files of the current folder.
# Registered with CTest under the label bench with a short run, so CI proves it still works;
# the figures come from running it by hand on a release build.
function(dewlets_bench name)
  cmake_parse_arguments(B "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    message(STATUS "${name}: no benchmark sources yet, skipped")
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${B_DEPS} benchmark::benchmark benchmark::benchmark_main dewlets_warnings)
  add_test(NAME ${name} COMMAND ${name} --benchmark_min_time=0.01)
  set_tests_properties(${name} PROPERTIES LABELS bench)
endfunction()
