# libFuzzer programs. Built only by scripts/fuzz.sh, with clang and the whole game compiled with
# -fsanitize=fuzzer-no-link,address,undefined.
function(game_fuzzer name)
  cmake_parse_arguments(G "" "" "DEPS" ${ARGN})
  add_executable(${name} ${CMAKE_SOURCE_DIR}/fuzz/${name}.cpp)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  game_link(${name} PRIVATE ${G_DEPS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()

game_fuzzer(fuzz_line_parser DEPS app_driver)
game_fuzzer(fuzz_driver DEPS app_driver game_profile)
game_fuzzer(fuzz_profile DEPS platform_prefs platform_core)
