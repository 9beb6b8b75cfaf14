# scripts/fuzz.sh passes this file as CMAKE_PROJECT_INCLUDE, so the fuzz targets join the game's
# own configure: once every game folder has been added, fuzzers.cmake adds the programs that
# link those libraries.
cmake_language(DEFER CALL include "${CMAKE_SOURCE_DIR}/fuzz/fuzzers.cmake")
