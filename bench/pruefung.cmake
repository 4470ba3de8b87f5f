# The check against the reading of the Beleg and the layout, over the public samples; and on
# invoices of many lines.
add_executable(pruefung_bench ${CMAKE_CURRENT_LIST_DIR}/pruefung_bench.cpp)
target_link_libraries(pruefung_bench PRIVATE tk_pruefung tk_beleg tk_cii tk_lauf tk_output)
target_compile_definitions(pruefung_bench PRIVATE
    TOLVEK_UBL_CORPUS="${PROJECT_SOURCE_DIR}/tests/corpus/ubl/xrechnung-testsuite"
    TOLVEK_CII_CORPUS="${PROJECT_SOURCE_DIR}/tests/corpus/cii/xrechnung-testsuite"
)
