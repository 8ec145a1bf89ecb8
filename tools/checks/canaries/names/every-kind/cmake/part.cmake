# Sets a variable that nothing defines.
set(LOGIN_MATCH_IN_A_MODULE2 ON)
