# Tests of the window and its handlers.
pltl_logic_test(app_entry_tests entry_test.cpp)
target_link_libraries(app_entry_tests PRIVATE pltl_app)

# In-process tests of the real window: they need a display (label gui, run under xvfb-run -a).
add_executable(window_gui_tests window_test.cpp runs_test.cpp set_files_test.cpp dialog_user.cpp)
target_link_libraries(window_gui_tests PRIVATE pltl_window GTest::gtest GTest::gtest_main)
# The file chooser keeps its settings and recently used files under these folders.
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/xdg-data ${CMAKE_CURRENT_BINARY_DIR}/xdg-config)
gtest_discover_tests(
  window_gui_tests DISCOVERY_MODE PRE_TEST
  PROPERTIES LABELS gui TIMEOUT 120
             ENVIRONMENT "XDG_DATA_HOME=${CMAKE_CURRENT_BINARY_DIR}/xdg-data;XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/xdg-config")

add_test(NAME program_without_display
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/no_display.sh $<TARGET_FILE:pltl-tableau>)
set_tests_properties(program_without_display PROPERTIES LABELS gui TIMEOUT 60)

# Real key strokes into the real program: label e2e, alone on a display of its own and one at a
# time, since they depend on the keyboard focus.
find_package(X11 REQUIRED)
add_executable(close_window close_window.cpp)
target_link_libraries(close_window PRIVATE X11::X11)
add_test(NAME program_end_to_end
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/end_to_end.sh $<TARGET_FILE:pltl-tableau>
                 $<TARGET_FILE:close_window> $<TARGET_FILE:set-results>)
add_test(NAME program_closed_during_a_run
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/close_during_run.sh $<TARGET_FILE:pltl-tableau>
                 $<TARGET_FILE:close_window>)
add_test(NAME program_closed_during_a_file_dialog
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/close_during_dialog.sh
                 $<TARGET_FILE:pltl-tableau> $<TARGET_FILE:close_window>)
set_tests_properties(program_end_to_end program_closed_during_a_run
                     program_closed_during_a_file_dialog
                     PROPERTIES LABELS e2e TIMEOUT 180 RESOURCE_LOCK keyboard_focus)
