#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace duvo::test {

// A loop device over a file, detached at the end: a block device, whose disk cannot be taken out, for
// tests that need one. Its path is empty where the host gives none (losetup needs root).
class LoopDevice {
  public:
    explicit LoopDevice(const std::filesystem::path& file) {
        FILE* pipe = ::popen(("losetup -f --show " + file.string() + " 2>/dev/null").c_str(), "r");
        if (pipe == nullptr) return;
        char line[256] = {};
        if (std::fgets(line, sizeof line, pipe) != nullptr)
            path_ = std::string(line, std::strcspn(line, "\n"));
        ::pclose(pipe);
    }
    ~LoopDevice() {
        if (!path_.empty()) std::system(("losetup -d " + path_ + " 2>/dev/null").c_str());
    }
    LoopDevice(const LoopDevice&) = delete;
    LoopDevice& operator=(const LoopDevice&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace duvo::test
