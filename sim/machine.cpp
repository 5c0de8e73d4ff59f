#include "sim/machine.hpp"

#include <utility>

namespace ksim {

void Machine::halt(StopReason reason, std::uint8_t status, std::string detail) {
    if (stop.reason != StopReason::None)
        return;
    stop.reason = reason;
    stop.status = status;
    stop.pc = instruction_pc;
    stop.detail = std::move(detail);
    budget = 0;
}

void Machine::refuse(StopReason reason, std::string detail) {
    if (stop.reason != StopReason::None)
        return;
    halt(reason, 0, std::move(detail));
    // The instruction never completes, so it is not counted; run() also takes back its cycles,
    // which the executor may still add on its way out.
    --instructions;
}

std::uint8_t Machine::io_read(std::uint16_t address) {
    switch (address) {
        case kIoInput: {
            int byte = io_.get();
            return byte < 0 ? 0 : static_cast<std::uint8_t>(byte);
        }
        case kIoAtEnd:
            return io_.at_end() ? 1 : 0;
        default:
            return 0;
    }
}

void Machine::io_write(std::uint16_t address, std::uint8_t value) {
    switch (address) {
        case kIoOutput:
            io_.put(value);
            break;
        case kIoExit:
            halt(StopReason::Exit, value);
            break;
        default:
            break;  // the input addresses ignore writes
    }
}

}  // namespace ksim
