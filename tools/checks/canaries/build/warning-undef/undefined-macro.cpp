// Tests a macro that is not defined, which the preprocessor takes for 0
// unless -Wundef warns.
#if LOGIN_MATCH_NOT_DEFINED
int defined = 1;
#endif
