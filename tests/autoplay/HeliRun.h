#pragma once
// Runs the heli program as a player starts it, with its output kept for the test.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace heli::test {

struct HeliRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The lines of `text` that match `pattern` whole.
inline std::vector<std::string> MatchingLines(const std::string& text, const std::string& pattern) {
    std::vector<std::string> found;
    const std::regex re(pattern);
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (std::regex_match(line, re)) found.push_back(line);
    return found;
}

// heli with `args` (shell words), `env` put before it ("NAME=value ...").
inline HeliRun RunHeli(const std::string& args, const std::string& env = "") {
    TempDir outputs("heli-run-out");
    const char* src = std::getenv("HELI_SOURCE_DIR");
    const std::string command = env + " HELI_SOURCE_DIR='" + std::string(src ? src : ".") + "' '" + HELI_PROGRAM + "' " + args +
                                " >'" + (outputs / "stdout").string() + "' 2>'" + (outputs / "stderr").string() + "'";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(outputs / "stdout"), ReadFile(outputs / "stderr")};
}

}  // namespace heli::test
