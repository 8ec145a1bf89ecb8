// The setting that the program reads, which defines its name.
constexpr char settingName[] = "LOGIN_MATCH_SETTING";
