# Tests of the window and its handlers.
