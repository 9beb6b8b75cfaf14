# Helpers shared by every folder's CMakeLists.txt.
if(GAME_WEB)
  include(${CMAKE_CURRENT_LIST_DIR}/web.cmake)
else()
  find_package(PkgConfig REQUIRED)
  find_package(Threads REQUIRED)
  find_package(SQLite3 REQUIRED)
  find_package(fmt REQUIRED)
  find_package(nlohmann_json REQUIRED)
  find_package(CLI11 CONFIG REQUIRED)
  find_package(GTest REQUIRED)
  find_package(benchmark QUIET)
  find_package(SDL2 QUIET)
  pkg_check_modules(SDL2TTF QUIET IMPORTED_TARGET SDL2_ttf)
  pkg_check_modules(EPOXY QUIET IMPORTED_TARGET epoxy)
  pkg_check_modules(BULLET QUIET IMPORTED_TARGET bullet)
  find_package(glm QUIET)
endif()

# game_library(NAME [DEPS lib...]): one shared library from every .cpp in this folder. Shared,
# so that every registration next to a class (fields and operations for buttons and the
# driver) is loaded even when nothing else in its file is referenced.
function(game_library name)
  cmake_parse_arguments(G "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} SHARED ${_src})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  game_link(${name} PUBLIC ${G_DEPS})
endfunction()

# Links the project's own libraries only when they are part of this build (GAME_FOLDERS may
# leave some out); imported targets (Pkg::Name) and plain names are linked as given.
function(game_link name scope)
  foreach(_d ${ARGN})
    if(_d MATCHES "::" OR _d MATCHES "^-" OR NOT _d MATCHES "^(platform|game|app|test)_")
      target_link_libraries(${name} ${scope} ${_d})
    else()
      target_link_libraries(${name} ${scope} $<TARGET_NAME_IF_EXISTS:${_d}>)
    endif()
  endforeach()
endfunction()

# game_test(NAME [DEPS lib...]): one GoogleTest executable from every .cpp in this folder,
# registered with CTest as one test.
function(game_test name)
  cmake_parse_arguments(G "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${_src})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  game_link(${name} PRIVATE ${G_DEPS})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
  # The suites' own sources need no -O2 (the game's libraries keep it): -O1 builds them in 40% less time.
  if(CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo" AND NOT GAME_SANITIZE)
    target_compile_options(${name} PRIVATE -O1)
  endif()
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()

# game_bench(NAME [DEPS lib...]): one Google Benchmark program from every .cpp in this folder.
# Benchmarks are not tests: bench/run builds them in release mode and runs them.
function(game_bench name)
  cmake_parse_arguments(G "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${_src})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/bench)
  game_link(${name} PRIVATE ${G_DEPS})
  target_link_libraries(${name} PRIVATE benchmark::benchmark)
endfunction()
