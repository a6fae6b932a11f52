# The set-results tool.
add_executable(set-results ${CMAKE_CURRENT_SOURCE_DIR}/set_results_main.cpp)
target_link_libraries(set-results PRIVATE pltl_app)
set_target_properties(set-results PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
