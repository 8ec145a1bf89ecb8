#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "user_table.h"

namespace {

struct Texts {
    std::string userName;
    std::string password;
    std::string dbName;
    bool operator==(const Texts &other) const
    {
        return userName == other.userName && password == other.password && dbName == other.dbName;
    }
};

void PrintTo(const Texts &texts, std::ostream *out)
{
    *out << '{' << texts.userName << ", " << testing::PrintToString(texts.password) << ", "
         << texts.dbName << '}';
}

Texts textsOf(const _DBUserInfo &info)
{
    return {info.userName, info.password, info.dbName};
}

bool restIsZero(const char (&field)[fieldSize])
{
    for (std::size_t i = std::strlen(field); i < fieldSize; ++i) {
        if (field[i] != '\0') {
            return false;
        }
    }
    return true;
}

class TableTest : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        DBUserList.clear();
        loginReqMsg = {};
        basePassword = GetParam();
    }
};

TEST_P(TableTest, MakeDBuserInfoAppendsThreeRecordsInOrder)
{
    makeDBuserInfo();

    const std::string &base = GetParam();
    std::vector<Texts> records;
    for (const _DBUserInfo &record : DBUserList) {
        records.push_back(textsOf(record));
    }
    EXPECT_EQ(records, (std::vector<Texts>{{"dbusr", base, "sqlplus"},
                                           {"dbusr2", base + "2", "sqlplus"},
                                           {"dbusr3", base + "3", "sqlplus"}}));
}

TEST_P(TableTest, RequestHoldsItsRowAndZerosAfterEachText)
{
    fillLoginRequest();

    EXPECT_EQ(textsOf(loginReqMsg), (Texts{"dbusr", GetParam(), "sqlplus"}));
    EXPECT_TRUE(restIsZero(loginReqMsg.userName));
    EXPECT_TRUE(restIsZero(loginReqMsg.password));
    EXPECT_TRUE(restIsZero(loginReqMsg.dbName));
}

// The longest base password, which with its digit leaves room for just the
// terminator, makes the passwords of records 2 and 3 fill their fields.
INSTANTIATE_TEST_SUITE_P(BasePasswords, TableTest,
                         testing::Values("hunter", std::string(fieldSize - 2, 'x'),
                                         "%s%n \t\n\\\x7f\xff"));

struct FieldTextCase {
    std::string text;
    std::string suffix;
    std::string stored;
};

// Without it, GoogleTest would print the object's bytes, unused ones included.
void PrintTo(const FieldTextCase &c, std::ostream *out)
{
    *out << testing::PrintToString(c.text) << " + " << testing::PrintToString(c.suffix);
}

class FieldTextTest : public testing::TestWithParam<FieldTextCase> {};

TEST_P(FieldTextTest, StoresWhatFitsAndNeverWritesPastTheField)
{
    const FieldTextCase &c = GetParam();
    _DBUserInfo info{};
    // A field in use: an older, longer text, and leftovers after its
    // terminator that only a written terminator keeps out of the new text.
    std::memset(info.userName, 'X', sizeof info.userName);
    std::memcpy(info.userName, "old-longer-text", 16);
    std::memset(info.password, 'P', sizeof info.password);

    setText(info.userName, c.text);
    appendText(info.userName, c.suffix);

    ASSERT_LT(strnlen(info.userName, fieldSize), fieldSize) << "no terminator in the field";
    EXPECT_EQ(std::string(info.userName), c.stored);
    EXPECT_EQ(std::string(info.password, sizeof info.password), std::string(fieldSize, 'P'));
}

// A text of fieldSize - 1 bytes fills its field up to the terminator.
const std::string full(fieldSize - 1, 'a');
const std::string fullButOne(fieldSize - 2, 'a');

INSTANTIATE_TEST_SUITE_P(
    Texts, FieldTextTest,
    testing::Values(FieldTextCase{"", "", ""}, FieldTextCase{"dbusr", "2", "dbusr2"},
                    FieldTextCase{full, "", full}, FieldTextCase{fullButOne, "2", fullButOne + "2"},
                    FieldTextCase{full, "2", full}, FieldTextCase{full + full, "", full}));

} // namespace
