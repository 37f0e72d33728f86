#pragma once

#include <QString>
#include <vector>

// The concepts of the additions and deductions worksheets (boxes 103 and
// 105, and the per-block worksheets of the mining and hydrocarbons annexes):
// the 27 kinds of addition and the 8 kinds of deduction, in field order,
// each with the legal basis its label shows under it.
namespace kvr::assistants {

struct Concept {
    int label;         // the index of its label in the array lbl117
    const char* text;  // the concept (UTF-8)
    const char* basis; // its legal basis; "" for none
    bool basisOnSameLine = false;

    // The label's caption: the concept, then the legal basis on its own line.
    QString caption() const;
};

const std::vector<Concept>& additionConcepts();  // TxtMonto_0 to TxtMonto_26
const std::vector<Concept>& deductionConcepts(); // TxtMonto_0 to TxtMonto_7

} // namespace kvr::assistants
