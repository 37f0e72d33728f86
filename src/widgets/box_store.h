#pragma once

#include "form_state_error.h"

#include <QString>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <set>
#include <vector>

namespace kvr {

// The background of a box or field: white when the user may type in it,
// grey (the button-face colour) when it is computed or closed, the scroll-bar
// colour of the ITF chain and closed boxes at design, cyan when its value comes
// from an assistant or a detail list.
enum class BoxColor { White, Grey, ScrollBar, Cyan };

// The colour of a field's text: black, or the blue of a formula in the help line.
enum class TextColor { Black, Blue };

// The state of a number box or a text field as the rules see it.
struct Box {
    QString text;
    bool enabled = true;
    bool locked = false;
    bool visible = true;
    BoxColor color = BoxColor::White;
    int maxLength = 0;
    TextColor textColor = TextColor::Black;
};

// The number boxes of a form (TxtValor), by box number. Only the boxes the
// form declares exist: any other number raises UnknownControlError. Writing a
// text that differs from the box's text runs the change handler for that box
// at once, before the write returns (depth-first, as the original's change
// event did); writing the same text again runs nothing. Display properties
// never run it. The store records the boxes changed (or handed out for
// change) since the window last took them, so it writes back only those.
class BoxStore {
public:
    // The boxes and their state at design.
    explicit BoxStore(const std::map<int, Box>& boxes);

    using ChangeHandler = std::function<void(int box)>;
    void setChangeHandler(ChangeHandler handler) { handler_ = std::move(handler); }

    bool has(int n) const { return boxes_.count(n) > 0; }
    std::vector<int> numbers() const;

    // The box's text.
    QString text(int n) const;
    void setText(int n, const QString& text);
    // Whether a text written shows the figure a box keeps, in the picture of
    // whoever writes it ("5,000" for the "(5,000)" of a deduction).
    using SameFigure = std::function<bool(int box, const QString& kept, const QString& written)>;
    // While kept, every box keeps its figure: a write of another figure
    // changes nothing and runs nothing, and the box is recorded as changed so
    // that its window shows the kept text again; a write of the same figure
    // in another picture (`sameFigure`) is taken as any write is. A return
    // shown read-only (a sent copy) keeps the figures it was stored with and
    // shows them as the working return holding them does.
    void keepTexts(bool keep, SameFigure sameFigure = {}) {
        kept_ = keep;
        sameFigure_ = std::move(sameFigure);
    }
    bool keepsTexts() const { return kept_; }
    // The text a box was stored with, shown: written as setText writes, also
    // while the texts are kept, and its change handler runs (the writes the
    // handler makes are kept as any other).
    void showStoredText(int n, const QString& text);
    // The text the box held before its latest change ("" before any), for the
    // change handler to tell what the change replaced.
    QString replacedText(int n) const;
    bool isEmpty(int n) const { return text(n).isEmpty(); }

    // True when none of the numbered boxes holds a text.
    template <typename Numbers> bool allEmpty(const Numbers& numbers) const {
        return std::all_of(std::begin(numbers), std::end(numbers),
                           [this](int n) { return isEmpty(n); });
    }
    bool allEmpty(std::initializer_list<int> numbers) const {
        return allEmpty<std::initializer_list<int>>(numbers);
    }

    // The box for change of its display properties (recorded as changed).
    Box& box(int n);
    const Box& box(int n) const;

    // Open: enabled and white. Close: disabled and grey (the text emptied when asked).
    // Lock: locked and grey, for a box computed for the user to see.
    void open(int n);
    void close(int n, bool emptyText);
    void lock(int n);
    // Holds a box read-only (a box of a return shown read-only): locked and
    // grey, and shown so whatever the rules later write to its state (the
    // rules run as on a working return, and may open it): locked, and grey
    // where a box the user types in would be white.
    void holdReadOnly(int n);
    // The state a window shows of the box: its own, but a held box read-only.
    Box shown(int n) const;

    // How many change handlings have run (each nested one counts).
    long dispatchCount() const { return dispatches_; }

    // The boxes changed since the last call, and forgets them.
    std::set<int> takeChanged();
    // Runs when the first change after a takeChanged() is recorded.
    void setChangeNotifier(std::function<void()> notifier) { notifier_ = std::move(notifier); }

private:
    template <typename Self> static auto& stored(Self& self, int n);
    void mark(int n);
    // Writes another text and runs the change handler.
    void write(Box& box, int n, const QString& text);

    std::map<int, Box> boxes_;
    std::map<int, QString> replaced_;
    ChangeHandler handler_;
    long dispatches_ = 0;
    std::set<int> changed_;
    std::function<void()> notifier_;
    bool kept_ = false;
    SameFigure sameFigure_;
    std::set<int> held_;
};

} // namespace kvr
