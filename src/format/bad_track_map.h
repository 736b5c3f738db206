#pragma once

#include <array>

namespace duvo::format {

// The tracks that still failed verification after every attempt, one flag per head and cylinder. The
// format driver marks them; the DOS volume writer marks their clusters bad. Places outside the map
// are never bad and cannot be marked.
class BadTrackMap {
  public:
    static constexpr int kCylinders = 86;
    static constexpr int kHeads = 2;

    void Clear(int head, int cylinder) { Set(head, cylinder, false); }
    void Mark(int head, int cylinder) { Set(head, cylinder, true); }
    bool IsBad(int head, int cylinder) const { return Inside(head, cylinder) && flags_[head][cylinder]; }

    // The media error count: the tracks marked.
    int Count() const {
        int count = 0;
        for (const auto& head : flags_) {
            for (bool bad : head) count += bad ? 1 : 0;
        }
        return count;
    }

  private:
    static bool Inside(int head, int cylinder) {
        return head >= 0 && head < kHeads && cylinder >= 0 && cylinder < kCylinders;
    }
    void Set(int head, int cylinder, bool bad) {
        if (Inside(head, cylinder)) flags_[head][cylinder] = bad;
    }

    std::array<std::array<bool, kCylinders>, kHeads> flags_{};
};

}  // namespace duvo::format
