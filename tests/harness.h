#pragma once

// Runs the built program as a user would, for the tests of the program and of
// the documents. Each run is a command line for /bin/sh, with the setting in
// the environment, in a new temporary directory where build/login-match is
// the program and login-match is found through PATH, as in the README. A
// cross build, or valgrind, runs the program through its emulator there.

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

// Runs `command` with the setting set to `setting`, or unset. Nothing, after
// failing the calling test once, when the run cannot be set up.
std::optional<Result> run(const std::string &command, const std::optional<std::string> &setting,
                          Output output = Output::pipe, std::size_t room = 0);

// The report that `command` prints with `setting`, split into its blocks by
// the writes that made them, as a socket of packets keeps them apart, and
// the status that it ends with. Nothing, after failing the calling test once,
// when the run writes to standard error or prints nothing.
struct Report {
    std::vector<std::string> blocks;
    int status;
};
std::optional<Report> reportOf(const std::string &command,
                               const std::optional<std::string> &setting);

// The score of a block: the number in decimal that ends its last line, or
// nothing.
std::optional<std::string> scoreOf(const std::string &block);
