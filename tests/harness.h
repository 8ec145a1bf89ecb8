#pragma once

// Runs the built program as a user would, for the tests of the program and of
// the documents. Each run is a command line for /bin/sh, with the setting in
// the environment, in a new directory of its own where build/login-match is
// the program and login-match is found through PATH, as in the README. A
// cross build runs the program through its emulator there.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Where the program's standard output goes: to the test, or to what a shell
// cannot make. The sockets are Unix-domain socket pairs.
enum class Output {
    pipe,              // a pipe, read to its end
    packets,           // a socket that keeps the bounds of every write(2)
    almostFullPipe,    // a non-blocking pipe with only `room` bytes free, read once
                       // the program has ended
    pipeReaderGone,    // a pipe whose reading end is closed before the program starts
    streamPeerGone,    // a stream socket whose peer is closed before it starts
    packetsPeerGone,   // the same with a socket of packets
    datagramsPeerGone, // the same with a socket of datagrams
    terminal,          // a pseudo-terminal in raw mode, which translates nothing
};

struct Result {
    int status = -1; // the exit status, or 128 + the signal, as a shell gives it
    std::string out;
    std::string err;
    std::vector<std::string> outReads; // out, as each read(2) returned it
    // On a terminal: how many write(2)s the shell and what it ran made, as
    // /proc/self/io counts those of the children waited for, or -1 where it
    // cannot be read. Otherwise -1.
    long writes = -1;
};

// Runs `command` with the setting set to `setting`, or unset.
Result run(const std::string &command, const std::optional<std::string> &setting,
           Output output = Output::pipe, std::size_t room = 0);

// The report's blocks, each eight lines.
using Blocks = std::vector<std::string>;

// The report for the base password, as this platform's program gives it,
// held to what the documents say of it: the records dbusr, dbusr2 and dbusr3,
// each against the request dbusr, all of them with sqlplus and every password
// shown as ********; record 1 scoring 0 and records 2 and 3 above 0, in
// decimal; and each block in a write of its own. Only the sizes of the
// nonzero scores are the platform's own. A report that is not that fails the
// calling test, naming the first line that differs.
Blocks reportBlocks(const std::string &base);

// Whether `line` is a score line, "retValue = " and a score in decimal with
// no leading zero and a minus sign only below 0, of the sign given.
bool isScoreLine(const std::string &line, int expectedSign);

// The lines of `text`, without their newlines.
std::vector<std::string> linesOf(const std::string &text);

bool startsWith(const std::string &text, const std::string &prefix);

// A document of the checkout, a line at a time.
struct Document {
    std::string name; // the path in the checkout, which failures name
    std::vector<std::string> lines;
};

// Reads the document at `name` in the checkout, or fails the calling test.
Document readDocument(const std::string &name);

// A Markdown table of a document: each row's cells, "| a | b |", and its line.
struct Table {
    struct Row {
        int line;
        std::vector<std::string> cells;
    };
    std::vector<Row> rows;
};

// The one table of `document` whose header row is `header`, or an empty one
// after failing the calling test.
Table tableOf(const Document &document, const std::vector<std::string> &header);

// The build tree's own, in harness_paths.cpp: the checkout's top directory
// and the build's, the program, and the emulator that runs it in a cross
// build, a word a line (empty when the program runs itself).
extern const char *const sourceDir;
extern const char *const binaryDir;
extern const char *const programPath;
extern const char *const programEmulator;
