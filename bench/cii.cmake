# A CII e-invoice of growing size: conversion and render time, peak memory per size.
add_executable(cii_bench ${CMAKE_CURRENT_LIST_DIR}/cii_bench.cpp)
target_link_libraries(cii_bench PRIVATE tk_lauf tk_output tk_cii)
