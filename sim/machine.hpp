// The simulated computer: a 6809's registers, 64 KiB of RAM and the I/O page at $FF00-$FF03,
// plus the counters and the stop state of a run. Memory access is inline because every
// instruction goes through it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The executor's small helpers are forced inline: in the large dispatch switch the compiler
// would otherwise leave them as calls, which halves the simulation speed.
#define KSIM_HOT [[gnu::always_inline]] inline

namespace ksim {

// Condition code bits.
namespace flag {
inline constexpr std::uint8_t C = 0x01;
inline constexpr std::uint8_t V = 0x02;
inline constexpr std::uint8_t Z = 0x04;
inline constexpr std::uint8_t N = 0x08;
inline constexpr std::uint8_t I = 0x10;
inline constexpr std::uint8_t H = 0x20;
inline constexpr std::uint8_t F = 0x40;
inline constexpr std::uint8_t E = 0x80;
}  // namespace flag

// The I/O page.
inline constexpr std::uint16_t kIoOutput = 0xFF00;  // write: a byte to standard output
inline constexpr std::uint16_t kIoExit = 0xFF01;    // write: end with the byte as status
inline constexpr std::uint16_t kIoInput = 0xFF02;   // read: next input byte, 0 at the end
inline constexpr std::uint16_t kIoAtEnd = 0xFF03;   // read: 1 when the input is used up
inline constexpr std::uint16_t kIoFirst = kIoOutput;
inline constexpr std::uint16_t kIoLast = kIoAtEnd;

// Interrupt vectors used without an interrupt source.
inline constexpr std::uint16_t kVectorSwi3 = 0xFFF2;
inline constexpr std::uint16_t kVectorSwi2 = 0xFFF4;
inline constexpr std::uint16_t kVectorSwi = 0xFFFA;
inline constexpr std::uint16_t kVectorReset = 0xFFFE;

// The program's character streams; the machine calls them only for the I/O page.
class Io {
  public:
    virtual ~Io() = default;
    virtual void put(std::uint8_t byte) = 0;
    // The next input byte, or nothing at the end of the input.
    virtual int get() = 0;  // -1 at the end
    virtual bool at_end() = 0;
};

struct Registers {
    std::uint8_t a = 0, b = 0, dp = 0, cc = flag::I | flag::F;
    std::uint16_t x = 0, y = 0, u = 0, s = 0, pc = 0;

    std::uint16_t d() const { return static_cast<std::uint16_t>(a << 8 | b); }
    void set_d(std::uint16_t value) {
        a = static_cast<std::uint8_t>(value >> 8);
        b = static_cast<std::uint8_t>(value);
    }
    bool operator==(const Registers&) const = default;
};

enum class StopReason : std::uint8_t {
    None,
    Exit,             // the program wrote its status to $FF01
    CycleLimit,       // the cycle budget ran out
    IllegalOpcode,    // an opcode without a row in the instruction table
    IllegalPostbyte,  // an indexed postbyte or TFR/EXG register pair the 6809 does not define
    Wait,             // CWAI or SYNC, which would wait forever: there is no interrupt source
};

struct Stop {
    StopReason reason = StopReason::None;
    std::uint8_t status = 0;  // the program's status byte for Exit
    std::uint16_t pc = 0;     // where the instruction that stopped the run starts
    std::string detail;       // what was illegal, for the message
};

class Machine {
  public:
    explicit Machine(Io& io) : io_(io) {}

    Registers reg;
    std::array<std::uint8_t, 0x10000> memory{};
    std::uint64_t cycles = 0;
    std::uint64_t instructions = 0;
    // The run goes on while cycles < budget; a stop sets the budget to 0.
    std::uint64_t budget = 0;
    // Where the instruction being executed starts, and the counters before it.
    std::uint16_t instruction_pc = 0;
    std::uint64_t cycles_before = 0;
    Stop stop;

    KSIM_HOT std::uint8_t read8(std::uint16_t address) {
        if (is_io(address)) [[unlikely]]
            return io_read(address);
        return memory[address];
    }
    KSIM_HOT void write8(std::uint16_t address, std::uint8_t value) {
        if (is_io(address)) [[unlikely]]
            return io_write(address, value);
        memory[address] = value;
    }
    KSIM_HOT std::uint16_t read16(std::uint16_t address) {
        std::uint8_t high = read8(address);
        return static_cast<std::uint16_t>(high << 8 |
                                          read8(static_cast<std::uint16_t>(address + 1)));
    }
    KSIM_HOT void write16(std::uint16_t address, std::uint16_t value) {
        write8(address, static_cast<std::uint8_t>(value >> 8));
        write8(static_cast<std::uint16_t>(address + 1), static_cast<std::uint8_t>(value));
    }
    KSIM_HOT std::uint8_t fetch8() { return read8(reg.pc++); }
    KSIM_HOT std::uint16_t fetch16() {
        std::uint16_t value = read16(reg.pc);
        reg.pc = static_cast<std::uint16_t>(reg.pc + 2);
        return value;
    }

    // Ends the run after the current instruction; the first stop of a run is the one kept.
    void halt(StopReason reason, std::uint8_t status = 0, std::string detail = {});
    // Ends the run because the current instruction cannot be executed; it is not counted.
    void refuse(StopReason reason, std::string detail);

  private:
    KSIM_HOT static bool is_io(std::uint16_t address) { return (address >> 2) == (kIoFirst >> 2); }
    std::uint8_t io_read(std::uint16_t address);
    void io_write(std::uint16_t address, std::uint8_t value);

    Io& io_;
};

}  // namespace ksim
