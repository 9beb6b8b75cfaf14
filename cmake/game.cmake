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

# Linking a library whole, where CMake's platform files do not say how (a cross toolchain such
# as the web's): the GNU linkers' flags, which its linker takes too.
if(NOT CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED)
  set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
  set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
endif()

# game_library(NAME [DEPS lib...] [PRIVATE_DEPS lib...]): one static library from every .cpp in
# this folder. Every program links the project's libraries whole, so that every registration
# next to a class (fields and operations for buttons and the driver) is kept even when nothing
# else in its file is referenced. PRIVATE_DEPS stay out of the users' include paths (Bullet,
# Recast).
function(game_library name)
  cmake_parse_arguments(G "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  game_link(${name} PUBLIC ${G_DEPS})
  game_link(${name} PRIVATE ${G_PRIVATE_DEPS})
endfunction()

# Links the project's own libraries whole; imported targets (Pkg::Name), flags and the system's
# libraries are linked as given. A library of a folder that GAME_FOLDERS leaves out is skipped;
# any other name of ours must be a target by the end of configuration, and any other plain name
# a library the system has, so a misspelt dependency stops the configure instead of being
# dropped or left to the linker.
#
# A program gets its libraries at the end of configuration, when every library is known: only
# the ones that no other named one already brings. CMake keeps a program's own list in the
# order given and repeats an entry that a later one needs, and a library linked whole twice
# defines everything twice.
function(game_link name scope)
  get_target_property(_type ${name} TYPE)
  foreach(_d ${ARGN})
    if(_d MATCHES "::" OR _d MATCHES "^-" OR NOT _d MATCHES "^(platform|game|app|test)_")
      target_link_libraries(${name} ${scope} ${_d})
      if(NOT _d MATCHES "::|^-|[$<>/]")
        set_property(GLOBAL APPEND PROPERTY GAME_SYSTEM_DEPS "${name}>${_d}")
      endif()
    elseif(NOT _d IN_LIST GAME_LEFT_OUT)
      set_property(GLOBAL APPEND PROPERTY GAME_NAMED_DEPS "${name}>${_d}")
      set_property(GLOBAL APPEND PROPERTY GAME_DEPS_${name} ${_d})
      if(_type STREQUAL "EXECUTABLE")
        set_property(GLOBAL APPEND PROPERTY GAME_PROGRAMS ${name})
        set_property(GLOBAL PROPERTY GAME_SCOPE_${name} ${scope})
      else()
        target_link_libraries(${name} ${scope} "$<LINK_LIBRARY:WHOLE_ARCHIVE,${_d}>")
      endif()
    endif()
  endforeach()
endfunction()

# Every library of ours that `lib` brings, directly or through others, in GAME_REACHED.
function(_game_reach lib path)
  get_property(_deps GLOBAL PROPERTY GAME_DEPS_${lib})
  foreach(_d ${_deps})
    if(_d IN_LIST path)
      message(FATAL_ERROR "Libraries that need each other: ${path};${_d}")
    endif()
    get_property(_seen GLOBAL PROPERTY GAME_REACHED)
    if(NOT _d IN_LIST _seen)
      set_property(GLOBAL APPEND PROPERTY GAME_REACHED ${_d})
      _game_reach(${_d} "${path};${_d}")
    endif()
  endforeach()
endfunction()

function(_game_finish_links)
  get_property(_pairs GLOBAL PROPERTY GAME_NAMED_DEPS)
  get_property(_system GLOBAL PROPERTY GAME_SYSTEM_DEPS)
  set(_bad "")
  foreach(_p ${_pairs} ${_system})
    string(REPLACE ">" ";" _p "${_p}")
    list(GET _p 0 _user)
    list(GET _p 1 _dep)
    if(TARGET ${_dep})
      continue()
    endif()
    if(NOT "${_user}>${_dep}" IN_LIST _pairs)
      find_library(GAME_SYSTEM_LIB_${_dep} ${_dep})
      if(GAME_SYSTEM_LIB_${_dep})
        continue()
      endif()
    endif()
    string(APPEND _bad "\n  ${_user} names ${_dep}")
  endforeach()
  if(_bad)
    message(FATAL_ERROR "No library of ours or of the system by these names:${_bad}")
  endif()

  get_property(_programs GLOBAL PROPERTY GAME_PROGRAMS)
  list(REMOVE_DUPLICATES _programs)
  foreach(_prog ${_programs})
    get_property(_direct GLOBAL PROPERTY GAME_DEPS_${_prog})
    list(REMOVE_DUPLICATES _direct)
    set_property(GLOBAL PROPERTY GAME_REACHED "")
    foreach(_d ${_direct})
      _game_reach(${_d} ${_d})
    endforeach()
    get_property(_brought GLOBAL PROPERTY GAME_REACHED)
    get_property(_scope GLOBAL PROPERTY GAME_SCOPE_${_prog})
    foreach(_d ${_direct})
      if(NOT _d IN_LIST _brought)
        target_link_libraries(${_prog} ${_scope} "$<LINK_LIBRARY:WHOLE_ARCHIVE,${_d}>")
      endif()
    endforeach()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _game_finish_links)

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
