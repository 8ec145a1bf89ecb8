/*
 * Builds the three-record table and the login request from fixed texts and basePassword, which
 * must therefore be set before either is built. All texts go through setText and appendText, so
 * each field stays terminated within its 25 bytes.
 */
#include "user_table.h"

#include <algorithm>
#include <cstring>

std::list<_DBUserInfo> DBUserList;
_DBUserInfo loginReqMsg;
std::string_view basePassword;

void setText(char (&field)[fieldSize], std::string_view text)
{
    // Emptied first, so that appendText measures 0 and starts at the front, whatever the field
    // held.
    field[0] = '\0';
    appendText(field, text);
}

void appendText(char (&field)[fieldSize], std::string_view text)
{
    // The field always holds a terminator, so the search stays inside it.
    const std::size_t used = std::strlen(field);
    // One byte is kept for the terminator: after 23 characters, 25 - 1 - 23 leaves room for one
    // more, and a full field takes none.
    const std::size_t length = std::min(text.size(), fieldSize - 1 - used);
    std::memcpy(field + used, text.data(), length);
    field[used + length] = '\0';
}

// Each call appends three more records, as the list is not cleared first.
void makeDBuserInfo()
{
    _DBUserInfo records[3] = {};

    setText(records[0].userName, "dbusr");
    setText(records[0].password, basePassword);
    setText(records[0].dbName, "sqlplus");

    setText(records[1].userName, "dbusr2");
    setText(records[1].password, basePassword);
    appendText(records[1].password, "2");
    setText(records[1].dbName, "sqlplus");

    setText(records[2].userName, "dbusr3");
    setText(records[2].password, basePassword);
    appendText(records[2].password, "3");
    setText(records[2].dbName, "sqlplus");

    for (const _DBUserInfo &record : records) {
        DBUserList.push_back(record);
    }
}

void fillLoginRequest()
{
    setText(loginReqMsg.userName, "dbusr");
    setText(loginReqMsg.password, basePassword);
    setText(loginReqMsg.dbName, "sqlplus");
}
