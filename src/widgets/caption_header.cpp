/*
 * Breaks column captions into lines and sizes a horizontal header's sections to fit them. The free
 * functions do the text work: ownLines keeps the caption's own line breaks, captionLines wraps
 * greedily at blanks for a pixel width, and headingLines steps upward from a starting width until
 * the caption fits within the line limit. CaptionHeader measures in its font made bold and sizes
 * each section from headingLines through the style. At paint time it wraps the caption again to
 * the section's actual width. narrowestSectionSize binary-searches the narrowest width that keeps
 * a given number of lines.
 */
#include "caption_header.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionHeader>
#include <algorithm>

namespace kvr {

namespace {

// The caption's own lines, each with its words joined by one blank.
QStringList ownLines(const QString& caption) {
    QStringList lines;
    for (const QString& line : caption.split(u'\n')) {
        // simplified trims the ends and collapses runs of whitespace, so an own line of only
        // blanks becomes empty but still counts as a line.
        lines << line.simplified();
    }
    return lines;
}

} // namespace

QStringList captionLines(const QString& caption, const QFontMetrics& metrics, int width) {
    QStringList lines;
    for (const QString& own : ownLines(caption)) {
        QString line;
        // A word joins the current line if the longer line still fits, and the first word of a
        // line is always taken, so a word wider than width stands alone. With width 100, a 5-pixel
        // blank and words of 30, 60 and 30 pixels, the first two measure 95 and fit. Adding the
        // third gives 130, so the third word starts a new line.
        for (const QString& word : own.split(u' ', Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + u' ' + word;
            if (line.isEmpty() || metrics.horizontalAdvance(longer) <= width) {
                line = longer;
            } else {
                lines << line;
                line = word;
            }
        }
        // Pushed even when empty, so every own line, an empty caption included, yields at least
        // one line.
        lines << line;
    }
    return lines;
}

QStringList headingLines(const QString& caption, const QFontMetrics& metrics) {
    const QStringList own = ownLines(caption);
    int widest = 0;
    for (const QString& line : own) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    // Steps by one average character, at least one pixel so the loop always advances; with an
    // average of 7 pixels the search starts at 140.
    const int step = std::max(1, metrics.averageCharWidth());
    const int most = std::max(kCaptionLines, static_cast<int>(own.size()));
    for (int width = step * kCaptionWrapCharacters;; width += step) {
        const QStringList lines = captionLines(caption, metrics, width);
        // Returns at the first width within the line limit, or once the width reaches the widest
        // own line, where every own line fits whole; that bound makes the loop end.
        if (lines.size() <= most || width >= widest) {
            return lines;
        }
    }
}

CaptionHeader::CaptionHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setDefaultAlignment(Qt::AlignCenter);
    // No eliding, since a section's text is the whole wrapped caption with its line breaks.
    setTextElideMode(Qt::ElideNone);
}

QFontMetrics CaptionHeader::measuring() const {
    QFont bold = font();
    bold.setBold(true);
    return QFontMetrics(bold);
}

QString CaptionHeader::caption(int logicalIndex) const {
    // Without a model every caption is empty.
    return model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString()
                   : QString();
}

QString CaptionHeader::shownCaption(int logicalIndex) const {
    // A section wider than its heading (one that takes a grid's room, or one
    // the user has widened) takes the caption in fewer lines, a narrower one
    // (whose room a grid gives to another column) in more.
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    // The room for text is the section less the style's header margin on both sides.
    return captionLines(caption(logicalIndex), measuring(), sectionSize(logicalIndex) - 2 * margin)
        .join(u'\n');
}

int CaptionHeader::lineCount() const {
    const QFontMetrics metrics = measuring();
    // Starts at one so a header with no shown section still keeps the height of one line.
    qsizetype most = 1;
    for (int visual = 0; visual < count(); ++visual) {
        const int logical = logicalIndex(visual);
        if (!isSectionHidden(logical)) {
            most = std::max(most, headingLines(caption(logical), metrics).size());
        }
    }
    return static_cast<int>(most);
}

int CaptionHeader::narrowestSectionSize(int logicalIndex, int lines) const {
    const QFontMetrics metrics = measuring();
    const QString text = caption(logicalIndex);
    const QStringList own = ownLines(text);
    const qsizetype most = std::max<qsizetype>(lines, own.size());
    // A caption broken at a width takes no more lines at a wider one: the
    // narrowest width within `most` lines lies between none and its widest
    // own line, where it takes its own lines.
    int narrow = 0;
    int wide = 0;
    for (const QString& line : own) {
        wide = std::max(wide, metrics.horizontalAdvance(line));
    }
    // Binary search: wide always keeps the caption within most lines, since it starts at the
    // widest own line, and narrow climbs past the widths that do not.
    while (narrow < wide) {
        const int middle = narrow + (wide - narrow) / 2;
        if (captionLines(text, metrics, middle).size() <= most) {
            wide = middle;
        } else {
            narrow = middle + 1;
        }
    }
    return sectionSizeFor(logicalIndex, captionLines(text, metrics, wide)).width();
}

void CaptionHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const {
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    option->text = shownCaption(logicalIndex);
    // Only the V2 option carries an elide mode; other option types keep the header's own setting.
    if (auto* withElision = qstyleoption_cast<QStyleOptionHeaderV2*>(option)) {
        withElision->textElideMode = Qt::ElideNone;
    }
}

QSize CaptionHeader::sectionSizeFor(int logicalIndex, const QStringList& lines) const {
    // Polished first so the style and font the size is measured with are the ones the section is
    // drawn with.
    ensurePolished();
    QStyleOptionHeaderV2 option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    option.text = lines.join(u'\n');
    option.fontMetrics = measuring();
    return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
}

QSize CaptionHeader::sectionSizeFromContents(int logicalIndex) const {
    // Sized from headingLines rather than the section's current width, so the preferred size does
    // not follow the width the section happens to have.
    return sectionSizeFor(logicalIndex, headingLines(caption(logicalIndex), measuring()));
}

} // namespace kvr
