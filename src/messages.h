#pragma once

// What the program says when it fails: one line on standard error, the
// prefix and then one of the texts below, each a printf format. None of them
// shows the setting's value.

constexpr char errorPrefix[] = "login-match: ";

// The environment variable that holds the base password.
constexpr char settingName[] = "LOGIN_MATCH_BASE_PASSWORD";

// Each is given settingName; settingTooLong also the longest value allowed.
constexpr char settingUnset[] = "%s is not set";
constexpr char settingEmpty[] = "%s is empty";
constexpr char settingTooLong[] = "%s is longer than %zu bytes";

// Followed by ": " and the C library's reason, when there is one.
constexpr char writeError[] = "write error";
