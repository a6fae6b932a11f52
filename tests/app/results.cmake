# Tests of the result texts and the set-results tool.
pltl_logic_test(results_tests ${CMAKE_CURRENT_SOURCE_DIR}/results_test.cpp)
target_link_libraries(results_tests PRIVATE pltl_app)
add_dependencies(results_tests set-results)
target_compile_definitions(results_tests PRIVATE PLTL_SET_RESULTS="$<TARGET_FILE:set-results>")
