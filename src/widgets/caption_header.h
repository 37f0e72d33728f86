#pragma once

#include <QHeaderView>
#include <QString>
#include <QStringList>

class QFontMetrics;

namespace kvr {

// The column headings of a list grid, each shown whole: a caption wider than
// kCaptionWrapCharacters average characters is broken at its blanks into
// lines (at most kCaptionLines when its words allow it; a line break of the
// caption always starts a line), and every section is sized to be at least as
// wide as its longest line. The header grows as tall as its tallest heading.
// A section takes its caption in as many lines as its width needs: fewer when
// made wider, more (as many as the header holds) when a grid gives its room
// to another column (narrowestSectionSize).
class CaptionHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit CaptionHeader(QWidget* parent = nullptr);

    // The heading of a section as it is drawn: its caption's lines, as many
    // as the section's width needs, joined by line breaks.
    QString shownCaption(int logicalIndex) const;

    // The lines the tallest shown heading takes (sectionSizeFromContents),
    // which the header is tall enough for.
    int lineCount() const;
    // The narrowest section that shows its caption whole in at most `lines`
    // lines (never fewer than the caption's own lines, nor narrower than its
    // widest word).
    int narrowestSectionSize(int logicalIndex, int lines) const;

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    QString caption(int logicalIndex) const;
    // The size of a section that shows `lines` of its caption.
    QSize sectionSizeFor(int logicalIndex, const QStringList& lines) const;
    // The metrics headings are measured with: the header's font in bold, as a
    // highlighted heading is drawn.
    QFontMetrics measuring() const;
};

inline constexpr int kCaptionWrapCharacters = 20;
inline constexpr int kCaptionLines = 3;

// The lines of a caption: its own lines, each broken at blanks into lines no
// wider than `width` pixels by `metrics` (a word wider than that stands alone).
QStringList captionLines(const QString& caption, const QFontMetrics& metrics, int width);

// The lines a heading shows: on one line when it is no wider than
// kCaptionWrapCharacters average characters and has no line break of its
// own; otherwise broken at the narrowest width from that one up that keeps it
// within kCaptionLines lines (or at its widest word when no width does).
QStringList headingLines(const QString& caption, const QFontMetrics& metrics);

} // namespace kvr
