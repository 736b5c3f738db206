/*
 * Holds the 16-bit registers an interrupt handler reads and answers in, with byte views of AX, CX
 * and DX and accessors for the carry bit. Each byte setter changes only its own half of the
 * register, so setAh leaves AL as it was.
 */
#pragma once

#include <cstdint>

namespace duvo::bios {

// The CPU registers an interrupt handler receives and returns.
struct Registers {
    // Bit 0 of FLAGS; carry() and setCarry() read and write only this bit.
    static constexpr std::uint16_t kCarryFlag = 0x0001;

    std::uint16_t ax = 0;
    std::uint16_t bx = 0;
    std::uint16_t cx = 0;
    std::uint16_t dx = 0;
    std::uint16_t si = 0;
    std::uint16_t di = 0;
    std::uint16_t bp = 0;
    std::uint16_t es = 0;
    std::uint16_t ds = 0;
    // No member here reads or writes any flag bit other than carry.
    std::uint16_t flags = 0;

    // The high byte is bits 8 to 15 of the word and the low byte is bits 0 to 7.
    std::uint8_t ah() const { return High(ax); }
    std::uint8_t al() const { return Low(ax); }
    std::uint8_t ch() const { return High(cx); }
    std::uint8_t cl() const { return Low(cx); }
    std::uint8_t dh() const { return High(dx); }
    std::uint8_t dl() const { return Low(dx); }
    void setAh(std::uint8_t value) { SetHigh(ax, value); }
    void setAl(std::uint8_t value) { SetLow(ax, value); }
    void setCh(std::uint8_t value) { SetHigh(cx, value); }
    void setCl(std::uint8_t value) { SetLow(cx, value); }
    void setDh(std::uint8_t value) { SetHigh(dx, value); }
    void setDl(std::uint8_t value) { SetLow(dx, value); }

    bool carry() const { return (flags & kCarryFlag) != 0; }
    void setCarry(bool on) {
        // Only the carry bit changes; every other bit of `flags` is kept.
        flags = static_cast<std::uint16_t>(on ? flags | kCarryFlag : flags & ~kCarryFlag);
    }

  private:
    static std::uint8_t High(std::uint16_t word) { return static_cast<std::uint8_t>(word >> 8); }
    static std::uint8_t Low(std::uint16_t word) { return static_cast<std::uint8_t>(word); }
    static void SetHigh(std::uint16_t& word, std::uint8_t value) {
        // Example: ax = 1234h with SetHigh(56h) gives 5634h.
        word = static_cast<std::uint16_t>((word & 0x00FF) | value << 8);
    }
    static void SetLow(std::uint16_t& word, std::uint8_t value) {
        // Example: ax = 1234h with SetLow(56h) gives 1256h.
        word = static_cast<std::uint16_t>((word & 0xFF00) | value);
    }
};

}  // namespace duvo::bios
