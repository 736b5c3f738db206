// Writes duvo.1, duvodisk.1 and the bash completion `duvo` into the folder given, from the same
// tables and texts as the programs' help, so that they never drift apart.
#include <fstream>
#include <iostream>
#include <string>

#include "packaging/bash_completion.h"
#include "packaging/manual_pages.h"

namespace {

bool Write(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) std::cerr << "duvo_make_manual: cannot write " << path << "\n";
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Usage: duvo_make_manual FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = Write(folder + "/duvo.1", duvo::packaging::DuvoManPage());
    ok = Write(folder + "/duvodisk.1", duvo::packaging::DuvodiskManPage()) && ok;
    ok = Write(folder + "/duvo", duvo::packaging::DuvoBashCompletion()) && ok;
    return ok ? 0 : 1;
}
