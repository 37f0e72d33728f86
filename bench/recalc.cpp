// One amount typed into box 100 of a fully filled return runs its whole
// recalculation cascade; prints the time per keystroke and how many box
// texts the cascade rewrote (target: under 1 ms per keystroke), the median
// of five runs of the keystrokes.
#include "bench_rounds.h"
#include "frm_qzn_model.h"
#include "return_control_names.h"
#include "return_form_model.h"

#include <cstdio>

namespace {

void fill(kvr::FrmQZNModel& form) {
    kvr::BoxStore& boxes = form.boxes();
    form.controls().option(kvr::ctl::OptRectifica).select(0);
    for (int n : {101, 103, 105, 123, 124, 125, 127, 129, 134, 136, 140,
                  142, 144, 145, 150, 155, 156, 163, 164, 180, 181}) {
        boxes.setText(n, QString::number(n * 10));
    }
    // Every box of the balance sheet and the income statement.
    for (const int n : boxes.numbers()) {
        if (n >= 300 && n <= 358) {
            boxes.setText(n, QString::number(n * 100));
        } else if (n >= 461 && n <= 490) {
            boxes.setText(n, QString::number(n * 1000));
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (const auto counted = kvr::bench::runUnderCallgrind(argc, argv)) {
        return *counted;
    }
    kvr::ScriptedMessages messages;
    kvr::cUtilitarios util(messages);
    kvr::FrmQZNModel form = kvr::returnFormModel({nullptr, &messages, &util});
    fill(form);

    constexpr int kKeystrokes = 2000;
    long rewritten = 0;
    int typed = 0;
    const auto total = kvr::bench::medianOf(QStringLiteral("keystrokes into box 100"), 5, [&] {
        rewritten = 0;
        kvr::bench::Span span;
        for (int i = 0; i < kKeystrokes; ++i) {
            const long before = form.boxes().dispatchCount();
            form.boxes().setText(100, QString::number(1000000 + (typed++) * 7));
            rewritten += form.boxes().dispatchCount() - before;
        }
        return span.stop();
    });
    if (!total) {
        return 1;
    }
    std::printf("keystrokes into box 100:       %d\n", kKeystrokes);
    std::printf("time per keystroke:            %.4f ms (median of 5 runs; target < 1 ms)\n",
                *total / kKeystrokes);
    std::printf("box texts rewritten per stroke: %.1f\n",
                static_cast<double>(rewritten) / kKeystrokes);
    return 0;
}
