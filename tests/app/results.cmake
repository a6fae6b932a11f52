# Tests of the result texts and the set-results tool.
