# Tests of the result texts and the set-results tool.
pltl_logic_test(results_tests ${CMAKE_CURRENT_SOURCE_DIR}/results_test.cpp)
target_link_libraries(results_tests PRIVATE pltl_app)
add_dependencies(results_tests set-results)
target_compile_definitions(results_tests PRIVATE PLTL_SET_RESULTS="$<TARGET_FILE:set-results>")

# Sets nested as deep as the parser allows, at the window's bounds: some runs take the whole
# minute of the time bound, side by side.
pltl_logic_test(deep_sets_tests ${CMAKE_CURRENT_SOURCE_DIR}/deep_sets_test.cpp)
target_link_libraries(deep_sets_tests PRIVATE pltl_app)
add_dependencies(deep_sets_tests set-results)
target_compile_definitions(deep_sets_tests PRIVATE PLTL_SET_RESULTS="$<TARGET_FILE:set-results>")
