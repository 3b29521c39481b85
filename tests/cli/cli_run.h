// Runs kestrel-cli inside the test process and keeps what it printed.
#pragma once

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"

namespace kestrel::test {

struct CliRun {
    int status = 0;
    std::string out, err;
};

inline CliRun RunKestrel(std::vector<const char*> args) {
    args.insert(args.begin(), "kestrel-cli");
    std::ostringstream out, err;
    // The commands print to std::cout and std::cerr; capture them as well.
    std::streambuf* old = std::cout.rdbuf(out.rdbuf());
    std::streambuf* oldErr = std::cerr.rdbuf(err.rdbuf());
    CliRun r;
    r.status = cli::RunCli(static_cast<int>(args.size()), args.data(), out, err);
    std::cout.rdbuf(old);
    std::cerr.rdbuf(oldErr);
    r.out = out.str();
    r.err = err.str();
    return r;
}

}  // namespace kestrel::test
