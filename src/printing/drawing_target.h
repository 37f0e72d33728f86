#pragma once

#include <QString>

#include <algorithm>

// Where the pages of a print-out are drawn: texts, frames, page breaks and
// the tag lines that set a page's orientation. The return print-out draws
// into its spool file; other readers of the same pages (the self-contained
// preview, a test) draw into targets of their own.
namespace kvr {

class SpoolWriter;

class DrawingTarget {
public:
    DrawingTarget() = default;
    DrawingTarget(const DrawingTarget&) = delete;
    DrawingTarget& operator=(const DrawingTarget&) = delete;
    virtual ~DrawingTarget() = default;

    // A data text with its top-left corner at (x, y), in twips; always a
    // text, whatever it holds.
    virtual void text(int x, int y, const QString& text, bool bold, double size, int page) = 0;
    // The four sides of the rectangle (x1, y1)-(x2, y2); y1 = y2 is a rule.
    virtual void frame(int x1, int y1, int x2, int y2, int page) = 0;
    // Starts the next sheet.
    virtual void pageBreak() = 0;
    // A tag line such as "<!Orientacion!>H<!/Orientacion!>", for the page
    // that follows.
    virtual void tag(const QString& line) = 0;

    // The highest page index drawn on so far, -1 before anything is drawn.
    int lastPage() const { return lastPage_; }

protected:
    void drawnOn(int page) { lastPage_ = std::max(lastPage_, page); }

private:
    int lastPage_ = -1;
};

// The pages written as commands into a report spool file.
class SpoolTarget final : public DrawingTarget {
public:
    explicit SpoolTarget(SpoolWriter& writer) : writer_(writer) {}

    void text(int x, int y, const QString& text, bool bold, double size, int page) override;
    void frame(int x1, int y1, int x2, int y2, int page) override;
    void pageBreak() override;
    void tag(const QString& line) override;

private:
    SpoolWriter& writer_;
};

} // namespace kvr
