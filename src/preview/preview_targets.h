#pragma once

#include "drawing_target.h"
#include "preview_command.h"
#include "spool_format.h"

#include <vector>

// Where the preview's drawing goes besides the printer: the pages kept for
// the screen, a tee that draws on two targets at once, a target that hands
// its drawing to the interpreter as commands, and a recorder of the commands
// handed to the interpreter.
namespace kvr {

// The preview's pages on screen: one display list per page box, painted
// whenever the box is shown. Box 0 exists from the start; a text on page n
// makes sure the boxes up to n + 1 exist, so one empty spare box always
// follows the last page a text was drawn on. A rectangle draws on its page's
// box, made when missing. Nothing is ever drawn off a box: a text on a
// negative page index is left out, a rectangle there raises Error 9.
class PreviewPageSet final : public DrawingTarget {
public:
    PreviewPageSet() : boxes_(1) {}

    void text(int x, int y, const QString& text, bool bold, double size, int page) override;
    void frame(int x1, int y1, int x2, int y2, int page) override;
    void pageBreak() override {}
    void tag(const QString& /*line*/) override {}

    // The page boxes, the spare one included.
    int boxCount() const { return static_cast<int>(boxes_.size()); }
    // The pages drawn: up to the highest index drawn on (at least one page).
    int pagesDrawn() const { return lastPage() + 1 > 0 ? lastPage() + 1 : 1; }
    // The display list of a box; empty for a box that does not exist.
    const std::vector<spool::Command>& box(int index) const;

private:
    void ensureBoxes(int count);
    // Adds a command to the display list of its page.
    void keep(const spool::Command& command);
    std::vector<std::vector<spool::Command>> boxes_;
};

// Draws every element on both targets, the first before the second.
class TeeTarget final : public DrawingTarget {
public:
    TeeTarget(DrawingTarget& first, DrawingTarget& second) : first_(first), second_(second) {}

    void text(int x, int y, const QString& text, bool bold, double size, int page) override;
    void frame(int x1, int y1, int x2, int y2, int page) override;
    void pageBreak() override;
    void tag(const QString& line) override;

private:
    DrawingTarget& first_;
    DrawingTarget& second_;
};

// Draws through the preview's interpreter: each text, frame and page break
// a page printer makes becomes the command a page routine would send, so the
// return print-out's page code can draw the preview's pages. A tag line is
// left out: the preview's commands set no orientation.
class CommandTarget final : public DrawingTarget {
public:
    explicit CommandTarget(CommandSink& sink) : sink_(sink) {}

    void text(int x, int y, const QString& text, bool bold, double size, int page) override;
    void frame(int x1, int y1, int x2, int y2, int page) override;
    void pageBreak() override;
    void tag(const QString&) override {}

private:
    CommandSink& sink_;
};

// Keeps every command as it was handed over (tests compare the lists).
class CommandRecorder final : public CommandSink {
public:
    void pImpritext(const PreviewCommand& command) override { commands.push_back(command); }
    std::vector<PreviewCommand> commands;
};

} // namespace kvr
