#pragma once

#include <cstddef>
#include <list>
#include <string_view>

// A database user record; the login request has the same shape. Each field is
// a fixed-width text that ends with a NUL byte inside the field, so it holds at
// most 24 characters. Bytes after the terminator mean nothing.
// The type keeps the name it is known by, although a leading underscore
// followed by a capital letter is reserved in C++.
struct _DBUserInfo { // NOLINT(bugprone-reserved-identifier)
    char userName[25];
    char password[25];
    char dbName[25];
};

// The record is exactly its three fields, with no padding between or after
// them, so a copy holds nothing but the fields. Its texts are compared with
// strcmp, up to their terminators.
static_assert(sizeof(_DBUserInfo) == 75, "_DBUserInfo must be exactly 75 bytes");
static_assert(alignof(_DBUserInfo) == 1, "_DBUserInfo must be byte-aligned");

constexpr std::size_t fieldSize = sizeof(_DBUserInfo::userName);

// Records 2 and 3 add one digit to the base password, and every field keeps
// its terminator, so the base password must leave room for both.
constexpr std::size_t maxBasePasswordLength = fieldSize - 2;

// The user table, in the order the records were appended.
extern std::list<_DBUserInfo> DBUserList;

// The one login request; every byte is zero until fillLoginRequest runs.
extern _DBUserInfo loginReqMsg;

// The base password from the setting. The caller checks its length before
// the table is built; longer texts are cut short, never written past a field.
extern std::string_view basePassword;

// Appends records 1, 2 and 3 of the user table to DBUserList.
void makeDBuserInfo();

// Writes the login request's texts into loginReqMsg.
void fillLoginRequest();

// Writes text and its terminator into field, or adds text to the end of the
// text already there. Either cuts the text short rather than write past the
// field's end.
void setText(char (&field)[fieldSize], std::string_view text);
void appendText(char (&field)[fieldSize], std::string_view text);
