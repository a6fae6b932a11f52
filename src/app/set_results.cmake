# The set-results tool.
