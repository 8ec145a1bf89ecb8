# The build tree's default timeout for its tests.
TimeOut: 120
