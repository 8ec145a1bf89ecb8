#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "documents.h"
#include "user_table.h"

namespace {

bool restIsZero(const char (&field)[fieldSize])
{
    for (std::size_t i = std::strlen(field); i < fieldSize; ++i) {
        if (field[i] != '\0') {
            return false;
        }
    }
    return true;
}

const char *const manPage = "doc/login-match.1.in";

// The records and then the request, as the man page lists them: items
// ".B record N" and ".B request", each showing in bold its user name first
// and its dbName last, and between them the digits that its password adds
// to the base password. Each text keeps the line that shows it.
struct Listed {
    std::string tag;
    int line;
    Bold userName;
    std::vector<Bold> digits;
    Bold dbName;
};

std::optional<std::vector<Listed>> listedRecords()
{
    const std::optional<Document> document = readDocument(manPage);
    if (!document) {
        return std::nullopt;
    }
    std::vector<Listed> listed;
    for (const Record &record : recordsOf(*document)) {
        if (record.bold.size() < 2) {
            ADD_FAILURE_AT(manPage, record.line)
                << record.tag << " shows no user name and dbName in bold";
            return std::nullopt;
        }
        listed.push_back({record.tag,
                          record.line,
                          record.bold.front(),
                          {record.bold.begin() + 1, record.bold.end() - 1},
                          record.bold.back()});
    }
    if (listed.size() < 2 || listed.back().tag != "request") {
        ADD_FAILURE() << manPage << " lists no records and then the request";
        return std::nullopt;
    }
    return listed;
}

// The base passwords that the table is built with: the longest, whose
// passwords with a digit fill their fields up to the terminator, and bytes
// that a printf format or a shell would take for more than text.
const std::vector<std::string> basePasswords = {"Sesame", std::string(maxBasePasswordLength, 'x'),
                                                "%s%n \t\n\\\x7f\xff"};

// Compares the texts of one record or the request with what the man page
// lists, for the base password `base`. Each line of the page that they
// contradict fails once, whichever base password shows it first.
class ListedTexts {
public:
    void compare(const Listed &listed, const _DBUserInfo &info, const std::string &base,
                 const char *maker)
    {
        const std::string of = listed.tag + "'s ";
        differs(listed.userName.line, listed.userName.text, info.userName, of + "userName", maker,
                base);
        std::string password = base;
        for (const Bold &digits : listed.digits) {
            password += digits.text;
        }
        differs(listed.digits.empty() ? listed.line : listed.digits.front().line, password,
                info.password, of + "password", maker, base);
        differs(listed.dbName.line, listed.dbName.text, info.dbName, of + "dbName", maker, base);
    }

    // Fails at `line` of the page, unless a difference there has already
    // failed.
    void stale(int line, const std::string &what)
    {
        if (stale_.insert(line).second) {
            ADD_FAILURE_AT(manPage, line) << what;
        }
    }

private:
    void differs(int line, const std::string &listed, const std::string &made,
                 const std::string &what, const char *maker, const std::string &base)
    {
        if (listed != made) {
            stale(line, "shows " + what + " as " + testing::PrintToString(listed) + ", but " +
                            maker + " makes it " + testing::PrintToString(made) +
                            " (base password " + testing::PrintToString(base) + ")");
        }
    }

    std::set<int> stale_;
};

void makeTableOf(const std::string &base)
{
    DBUserList.clear();
    loginReqMsg = {};
    basePassword = base;
    makeDBuserInfo();
    fillLoginRequest();
}

// Only the table shows the passwords: the report masks them.
TEST(Table, RecordsAreTheManPagesInItsOrder)
{
    const std::optional<std::vector<Listed>> listed = listedRecords();
    if (!listed) {
        return;
    }
    const std::size_t records = listed->size() - 1;
    ListedTexts texts;
    for (const std::string &base : basePasswords) {
        makeTableOf(base);
        if (DBUserList.size() != records) {
            texts.stale((*listed)[records - 1].line, "the page lists " + std::to_string(records) +
                                                         " records, but makeDBuserInfo appends " +
                                                         std::to_string(DBUserList.size()));
        }
        std::size_t i = 0;
        for (const _DBUserInfo &record : DBUserList) {
            if (i == records) {
                break;
            }
            const Listed &item = (*listed)[i++];
            if (item.tag != "record " + std::to_string(i)) {
                texts.stale(item.line, "record " + std::to_string(i) + " is listed as " + item.tag);
            }
            texts.compare(item, record, base, "makeDBuserInfo");
        }
    }
}

TEST(Table, RequestIsTheManPagesWithZerosAfterEachText)
{
    const std::optional<std::vector<Listed>> listed = listedRecords();
    if (!listed) {
        return;
    }
    ListedTexts texts;
    for (const std::string &base : basePasswords) {
        makeTableOf(base);
        texts.compare(listed->back(), loginReqMsg, base, "fillLoginRequest");
        EXPECT_TRUE(restIsZero(loginReqMsg.userName)) << testing::PrintToString(base);
        EXPECT_TRUE(restIsZero(loginReqMsg.password)) << testing::PrintToString(base);
        EXPECT_TRUE(restIsZero(loginReqMsg.dbName)) << testing::PrintToString(base);
    }
}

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
