// Entering instructions: builds line records, hands them to the buffer, and keeps the
// register-contents records up to date.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "codegen/context.hpp"
#include "codegen/line.hpp"

namespace kgen {

void emit(Context& ctx, Line line);
void emit_inherent(Context& ctx, Opc opc);
void emit_immediate(Context& ctx, Opc opc, std::int32_t value, std::uint8_t part = kWhole,
                    Ref symbol = {});
void emit_extended(Context& ctx, Opc opc, Ref target, std::int32_t offset = 0);
void emit_indexed(Context& ctx, Opc opc, std::uint16_t index, std::int32_t offset);
void emit_acc_offset(Context& ctx, Opc opc, std::uint16_t accumulator, std::uint16_t index);
void emit_auto(Context& ctx, Opc opc, Mode mode, std::uint16_t index, int step);
void emit_register(Context& ctx, Opc opc, std::uint16_t first, std::uint16_t second = 0);
void emit_directive(Context& ctx, Opc opc);
void define_label(Context& ctx, Ref label);
void jump_to(Context& ctx, Opc opc, Ref label);
// Queued items of the body file: the bytes of a STRING, one initialiser item of a DATA (the
// tree keeps the value's nodes alive until the item is written).
void queue_string(Context& ctx, std::vector<std::uint8_t> bytes);
void queue_data(Context& ctx, std::uint8_t type, const Node* value, std::shared_ptr<Tree> tree);

void forget_all(Context& ctx);
void forget_register(Context& ctx, RegSlot slot);

}  // namespace kgen
