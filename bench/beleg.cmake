# The reader of the business terms on invoices of many lines: time per line and memory.
add_executable(beleg_bench ${CMAKE_CURRENT_LIST_DIR}/beleg_bench.cpp)
target_link_libraries(beleg_bench PRIVATE tk_beleg)
