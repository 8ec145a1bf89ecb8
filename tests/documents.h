#pragma once

// Reads what the documents of the checkout show, for the tests that compare
// it with the program: their lines, their Markdown tables (through
// tools/document-table), their examples, and the man page's lists. A reader
// that cannot read fails the calling test once, naming the document, and
// returns nothing, so that the caller can stop.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// A document of the checkout, one line per element.
struct Document {
    std::string name; // the path in the checkout, which failures name
    std::vector<std::string> lines;
};

std::optional<Document> readDocument(const std::string &name);

// An example: a command after the prompt "$ ", and what it prints, the lines
// up to the next prompt or the line that ends the example.
struct Example {
    std::string command;
    int line; // of the command; what it prints starts on the next line
    std::vector<std::string> output;
};

// The examples of `document`, each ended by the line `end`.
std::vector<Example> examplesOf(const Document &document, const std::string &end);

// One row of a Markdown table: its line and its cells, as
// tools/document-table gives them.
struct Row {
    int line;
    std::vector<std::string> cells;
};

// The rows of the one table of the document `name` whose header row holds
// exactly `header`.
std::optional<std::vector<Row>> tableOf(const std::string &name,
                                        const std::vector<std::string> &header);

// A piece of a man page's text, in bold (B), italic (I) or roman (R).
struct Piece {
    char font;
    std::string text;
};

// The pieces of a line that sets its text in fonts, .B, .I or .BR and the
// like, with roff's escapes made plain; none for another line.
std::vector<Piece> piecesOf(const std::string &line);

// A text in bold that a man page's list shows, and its line.
struct Bold {
    int line;
    std::string text;
};

// An item of the man page's list of the records and the request, ".B record
// N" or ".B request" after ".TP": its tag, its line, and the texts in bold
// that start its lines after the tag.
struct Record {
    std::string tag;
    int line;
    std::vector<Bold> bold;
};

std::vector<Record> recordsOf(const Document &manPage);

// An item ".IP N." of the man page's list of a block's lines: the line of the
// block that it describes, N, and what it shows of that line, if anything: the
// pieces in bold and in italic that start its first line that starts in bold,
// up to the first roman one. A piece in italic is a placeholder for a number in
// decimal.
struct BlockLine {
    std::size_t number;
    int line;      // of the item
    int shownLine; // of what it shows, or 0
    std::vector<Piece> shown;
};

std::vector<BlockLine> blockLinesOf(const Document &manPage);

// Whether `line` is what `shown` shows: its bold texts, and for each piece in
// italic a number in decimal. With `bySign`, each such number in `line` is
// replaced by its sign, "(below 0)", "0" or "(above 0)", where it fits.
bool fits(const std::string &line, const std::vector<Piece> &shown, std::string *bySign = nullptr);

// The number of bytes of the number in decimal at `at` in `text`: an optional
// minus, then 0 or digits that do not start with 0, and no "-0"; 0 if there
// is none.
std::size_t decimalAt(const std::string &text, std::size_t at);

// "(below 0)", "0" or "(above 0)", for a number in decimal.
std::string signOf(const std::string &decimal);

// The lines of `text`, without their newlines.
std::vector<std::string> linesOf(const std::string &text);

bool startsWith(const std::string &text, const std::string &prefix);

std::string shellQuoted(const std::string &word);
