# The floor of the whole-process timings (bench/run.sh): one page through cairo and FreeType
# alone, and the program that times whole processes against it.
find_package(PkgConfig REQUIRED)
pkg_check_modules(FLOOR_CAIRO REQUIRED IMPORTED_TARGET cairo cairo-pdf cairo-ft freetype2)
add_executable(floor ${CMAKE_CURRENT_LIST_DIR}/floor.c)
target_link_libraries(floor PRIVATE PkgConfig::FLOOR_CAIRO)
add_executable(messen ${CMAKE_CURRENT_LIST_DIR}/messen.c)
# The floor of bench/ratios.sh: the texts of one of our finished PDFs replayed through cairo and
# FreeType alone, built as the floor is meant to be (-O2, nothing else).
add_executable(replay-floor ${CMAKE_CURRENT_LIST_DIR}/replay-floor.c)
target_compile_options(replay-floor PRIVATE -O2)
target_link_libraries(replay-floor PRIVATE PkgConfig::FLOOR_CAIRO)
