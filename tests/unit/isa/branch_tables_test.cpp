// kgen's branch tables against the machine: the short form kgen puts in place of a long
// branch must test the same condition, and the inverse it branches on must test the opposite
// one. Each branch is assembled by kasm and decoded by ksim, whose rows carry the condition.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "assembled.hpp"
#include "codegen/opcodes.hpp"
#include "sim/disassemble.hpp"

namespace {

using kgen::Opc;

// The condition ksim decodes for each branch kgen knows, from kasm's encoding of it.
std::map<Opc, ksim::Cond> decoded_conditions() {
    std::vector<Opc> branches;
    std::vector<std::string> pieces;
    for (int i = 0; i < static_cast<int>(Opc::Count); ++i) {
        const Opc opc = static_cast<Opc>(i);
        const kgen::OpcodeInfo& info = kgen::opcode_info(opc);
        if (!info.cond && !info.jump) continue;
        branches.push_back(opc);
        pieces.push_back("\t" + std::string(info.mnemonic) + "\t*\n");
    }
    const std::vector<isa_test::Assembled> assembled = isa_test::assemble_pieces("", pieces);
    std::map<Opc, ksim::Cond> conditions;
    for (std::size_t k = 0; k < branches.size(); ++k) {
        SCOPED_TRACE("instruction " + pieces[k].substr(1, pieces[k].size() - 2));
        EXPECT_TRUE(assembled[k].clean) << assembled[k].complaint;
        ksim::Memory memory{};
        for (std::size_t i = 0; i < assembled[k].bytes.size(); ++i) memory[isa_test::kOrigin + i] = assembled[k].bytes[i];
        const ksim::Disassembly decoded = ksim::disassemble(memory, isa_test::kOrigin);
        const bool branch = decoded.row != nullptr && decoded.row->op == ksim::Op::Branch;
        // An unconditional jump need not be a branch (JMP); a conditional one must.
        if (!branch && !kgen::opcode_info(branches[k]).cond) continue;
        if (!branch) {
            ADD_FAILURE() << "ksim does not decode " << isa_test::hex_text(assembled[k].bytes) << " as a branch";
            continue;
        }
        conditions[branches[k]] = decoded.row->cond;
    }
    return conditions;
}

// Conditions come in complementary pairs whose opcodes differ in the lowest bit.
ksim::Cond opposite(ksim::Cond cond) { return static_cast<ksim::Cond>(static_cast<int>(cond) ^ 1); }

TEST(BranchTables, ShortFormsAndInversesTestTheRightConditions) {
    const std::map<Opc, ksim::Cond> conditions = decoded_conditions();
    for (const auto& [opc, cond] : conditions) {
        const std::string name(kgen::opcode_info(opc).mnemonic);
        if (auto shorter = kgen::short_branch(opc)) {
            ASSERT_TRUE(conditions.contains(*shorter)) << name;
            EXPECT_EQ(static_cast<int>(conditions.at(*shorter)), static_cast<int>(cond))
                << name << " shortens to " << kgen::opcode_info(*shorter).mnemonic;
        }
        if (auto inverse = kgen::inverse_branch(opc)) {
            ASSERT_TRUE(conditions.contains(*inverse)) << name;
            EXPECT_EQ(static_cast<int>(conditions.at(*inverse)), static_cast<int>(opposite(cond)))
                << name << " inverts to " << kgen::opcode_info(*inverse).mnemonic;
        }
    }
    EXPECT_FALSE(conditions.empty());
}

}  // namespace
