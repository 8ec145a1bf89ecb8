#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include "report.h"
#include "test_support.h"
#include "user_table.h"

namespace {

_DBUserInfo record(const char *userName, const char *password, const char *dbName)
{
    _DBUserInfo info{};
    setText(info.userName, userName);
    setText(info.password, password);
    setText(info.dbName, dbName);
    return info;
}

// Sends stdout, both the C stream and std::cout, into a temporary file for
// the lifetime of the object.
class StdoutCapture {
public:
    StdoutCapture() : file_(std::tmpfile()), saved_(dup(STDOUT_FILENO))
    {
        std::fflush(stdout);
        dup2(fileno(file_), STDOUT_FILENO);
    }
    StdoutCapture(const StdoutCapture &) = delete;
    StdoutCapture &operator=(const StdoutCapture &) = delete;
    ~StdoutCapture()
    {
        restore();
        std::fclose(file_);
    }

    std::string text()
    {
        restore();
        std::string out;
        std::rewind(file_);
        for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_)) {
            out += static_cast<char>(c);
        }
        return out;
    }

private:
    void restore()
    {
        if (saved_ >= 0) {
            std::fflush(stdout);
            dup2(saved_, STDOUT_FILENO);
            close(saved_);
            saved_ = -1;
        }
    }

    std::FILE *file_;
    int saved_;
};

struct ScoreCase {
    const char *name;
    _DBUserInfo record;
    _DBUserInfo request;
    bool scoresZero;
};

// Without it, GoogleTest would print the object's bytes, padding included.
void PrintTo(const ScoreCase &c, std::ostream *out)
{
    *out << c.name;
}

class MatchScoreTest : public testing::TestWithParam<ScoreCase> {
protected:
    void SetUp() override
    {
        DBUserList.clear();
        loginReqMsg = GetParam().request;
    }

    // The score the C library's strcmp gives this case.
    static int expectedScore()
    {
        const ScoreCase &c = GetParam();
        return runtimeStrcmp(c.record.userName, c.request.userName) +
               runtimeStrcmp(c.record.password, c.request.password) +
               runtimeStrcmp(c.record.dbName, c.request.dbName);
    }
};

TEST_P(MatchScoreTest, IsThePlainSumOfTheFieldComparisonsRecordFirst)
{
    const ScoreCase &c = GetParam();

    EXPECT_EQ(matchScore(c.record), expectedScore());
    EXPECT_EQ(matchScore(c.record) == 0, c.scoresZero);
}

TEST_P(MatchScoreTest, EndsTheBlockInDecimalWithItsSign)
{
    DBUserList.push_back(GetParam().record);

    StdoutCapture capture;
    printReport();
    const std::string out = capture.text();

    const std::string scoreLine = "\nretValue = " + std::to_string(expectedScore()) + "\n";
    ASSERT_GT(out.size(), scoreLine.size());
    EXPECT_EQ(out.substr(out.size() - scoreLine.size()), scoreLine);
}

INSTANTIATE_TEST_SUITE_P(
    Records, MatchScoreTest,
    testing::Values(ScoreCase{"Equal", record("dbusr", "pw", "sqlplus"),
                              record("dbusr", "pw", "sqlplus"), true},
                    ScoreCase{"DigitAdded", record("dbusr2", "pw2", "sqlplus"),
                              record("dbusr", "pw", "sqlplus"), false},
                    ScoreCase{"OnlyLastFieldSortsBefore", record("dbusr", "pw", "sqlplas"),
                              record("dbusr", "pw", "sqlplus"), false},
                    ScoreCase{"EveryFieldSortsBefore", record("a", "a", "a"),
                              record("dbusr", "pw", "sqlplus"), false},
                    // Differs in two fields, yet the results cancel out.
                    ScoreCase{"OppositeDifferencesCancel", record("b", "a", "sqlplus"),
                              record("a", "b", "sqlplus"), true}),
    [](const testing::TestParamInfo<ScoreCase> &test) { return std::string(test.param.name); });

class PrintReportTest : public testing::Test {
protected:
    void SetUp() override
    {
        DBUserList.clear();
        loginReqMsg = record("dbusr", "Sesame", "sqlplus");
    }
};

TEST_F(PrintReportTest, EmptyListPrintsNothing)
{
    StdoutCapture capture;
    printReport();
    EXPECT_EQ(capture.text(), "");
}

TEST_F(PrintReportTest, PrintsEightLinesPerRecordWithMasksAndOnlyTheTexts)
{
    const std::string longName(24, 'n');
    DBUserList.push_back(record(longName.c_str(), "Sesame1", "sqlplus"));
    // Bytes after a terminator belong to no text and must not be printed.
    _DBUserInfo padded = record("dbusr", "Sesame", "sqlplus");
    std::memset(padded.userName + 6, 'Q', fieldSize - 6);
    std::memset(padded.password + 7, 'Q', fieldSize - 7);
    std::memset(padded.dbName + 8, 'Q', fieldSize - 8);
    DBUserList.push_back(padded);

    StdoutCapture capture;
    printReport();
    const std::string out = capture.text();

    const std::string request = "dbusr\n********\nsqlplus\n";
    EXPECT_EQ(out, longName + "\n********\nsqlplus\n\n" + request + "retValue = " +
                       std::to_string(runtimeStrcmp(longName.c_str(), "dbusr") +
                                      runtimeStrcmp("Sesame1", "Sesame")) +
                       "\n" + "dbusr\n********\nsqlplus\n\n" + request + "retValue = 0\n");
    EXPECT_EQ(out.find("Sesame"), std::string::npos);
}

} // namespace
