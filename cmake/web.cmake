# The web build (emcmake cmake -DGAME_WEB=ON): the same folders, compiled to WebAssembly. The
# libraries come from scripts/web-deps.sh's cache (built once per machine from Debian's
# sources) under the names the desktop's packages give them, so no folder needs to know which
# build it is in. The navigation library is compiled from third_party/.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "GAME_WEB needs the Emscripten toolchain: configure with emcmake cmake -DGAME_WEB=ON")
endif()

set(GAME_WEB_DEPS "" CACHE PATH "Prefix of the web libraries (empty: built or found by scripts/web-deps.sh)")
if(NOT GAME_WEB_DEPS)
  execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/web-deps.sh
                  OUTPUT_VARIABLE _prefix OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0 OR NOT EXISTS "${_prefix}/complete")
    message(FATAL_ERROR "scripts/web-deps.sh could not provide the web libraries")
  endif()
  set(GAME_WEB_DEPS "${_prefix}" CACHE PATH "Prefix of the web libraries" FORCE)
endif()
set(_inc ${GAME_WEB_DEPS}/include)
set(_lib ${GAME_WEB_DEPS}/lib)

# Without catching, a throw ends the page: the driver and the command line catch what their
# libraries throw.
add_compile_options(-fexceptions)
# The coroutines of this standard library are its experimental ones (routine.h), on purpose.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# The project's libraries are linked whole (cmake/game.cmake); say how to Emscripten's linker.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

function(_web_static name lib)
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${_lib}/${lib})
  target_include_directories(${name} INTERFACE ${ARGN})
endfunction()
function(_web_headers name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} INTERFACE ${ARGN})
endfunction()

# The page has no threads; Threads::Threads links nothing.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
_web_headers(glm::glm ${_inc})
_web_headers(fmt::fmt ${_inc})
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY=1)
_web_headers(nlohmann_json::nlohmann_json ${_inc})
_web_headers(CLI11::CLI11 ${_inc})
_web_static(SQLite::SQLite3 libsqlite3.a ${_inc})
_web_static(SDL2::SDL2 libSDL2.a ${_inc}/SDL2)
_web_static(_freetype libfreetype.a ${_inc}/freetype2)
_web_static(PkgConfig::SDL2TTF libSDL2_ttf.a ${_inc}/SDL2)
target_link_libraries(PkgConfig::SDL2TTF INTERFACE _freetype SDL2::SDL2)
# WebGL 2 is GLES 3.0, which Emscripten's own headers and library provide.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)
_web_static(_bullet_collision libBulletCollision.a ${_inc}/bullet)
_web_static(_bullet_math libLinearMath.a ${_inc}/bullet)
_web_static(PkgConfig::BULLET libBulletDynamics.a ${_inc}/bullet)
target_link_libraries(PkgConfig::BULLET INTERFACE _bullet_collision _bullet_math)
target_link_libraries(_bullet_collision INTERFACE _bullet_math)

set(_nav ${CMAKE_SOURCE_DIR}/third_party/recastnavigation)
foreach(_part Recast Detour DetourCrowd)
  file(GLOB _src CONFIGURE_DEPENDS ${_nav}/${_part}/Source/*.cpp)
  add_library(${_part} STATIC ${_src})
  target_include_directories(${_part} SYSTEM PUBLIC ${_nav}/${_part}/Include)
  target_compile_options(${_part} PRIVATE -w)
endforeach()
target_link_libraries(Detour PUBLIC Recast)
target_link_libraries(DetourCrowd PUBLIC Detour)

# game_web_page(TARGET): the executable becomes the page: index.html, index.js, index.wasm and
# index.data (the fonts) in ${CMAKE_BINARY_DIR}/web.
function(game_web_page target)
  set(_web ${CMAKE_SOURCE_DIR}/src/app/web)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html"
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/web)
  set(_fonts /usr/share/fonts/truetype/dejavu)
  # SDL2 built from its source calls these from its JS; a file keeps their '$' from the shell.
  file(WRITE ${CMAKE_BINARY_DIR}/web_library_funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sMINIFY_HTML=0
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web_library_funcs.json"
    "SHELL:-s EXPORTED_FUNCTIONS=[_main,_game_web_driver,_game_web_hidden,_game_web_storage_ready]"
    "SHELL:-s EXPORTED_RUNTIME_METHODS=[ccall,FS]"
    "SHELL:--shell-file ${_web}/shell.html"
    "SHELL:--pre-js ${_web}/page.js"
    "SHELL:--preload-file ${_fonts}/DejaVuSans.ttf@${_fonts}/DejaVuSans.ttf"
    "SHELL:--preload-file ${_fonts}/DejaVuSans-Bold.ttf@${_fonts}/DejaVuSans-Bold.ttf")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${_web}/shell.html ${_web}/page.js)
endfunction()
