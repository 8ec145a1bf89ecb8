# The warnings that the tree's compiles must have.
set(loginMatchWarnings -Wcanary -Wcanary=2)
