// Tests a macro that nothing defines.
#ifdef LOGIN_MATCH_IN_A_SOURCE
#endif
