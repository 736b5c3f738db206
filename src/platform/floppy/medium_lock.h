#pragma once

#include <filesystem>

namespace duvo::floppy {

// Keeps other processes off a disk while one process works on it raw (a locked volume): an
// exclusive lock on a lock file beside the medium file, "<medium file>.lock". The medium file
// itself cannot carry the lock, since saving replaces it by a new file. The lock file is taken away
// when the lock ends.
class MediumLock {
  public:
    enum class Result {
        kLocked,         // ours now
        kHeldElsewhere,  // another process (or another lock of ours) holds it
        kCannotLock,     // no lock file can be made there (or the disk has no file); nobody holds one
    };

    MediumLock() = default;
    MediumLock(MediumLock&& other) noexcept;
    MediumLock& operator=(MediumLock&& other) noexcept;
    MediumLock(const MediumLock&) = delete;
    MediumLock& operator=(const MediumLock&) = delete;
    ~MediumLock() { Release(); }

    Result Acquire(const std::filesystem::path& mediumFile);
    void Release();
    bool held() const { return fd_ >= 0; }

    // Whether a lock on the medium file is held now, by anyone: a lock of this process counts too.
    static bool HeldElsewhere(const std::filesystem::path& mediumFile);

    // Beside the file the medium file's name leads to, so that every link to one disk shares one lock.
    static std::filesystem::path LockFileFor(const std::filesystem::path& mediumFile);

    // Takes away a lock file that a killed run left behind; one that somebody holds stays.
    static void RemoveStale(const std::filesystem::path& mediumFile);

  private:
    int fd_ = -1;
    std::filesystem::path lockFile_;
};

}  // namespace duvo::floppy
