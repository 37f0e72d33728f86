#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

// How the figures of drawn pages stand, read from their drawing commands as
// a spool file holds them ("pPos|x|y|text|bold|size|page|" and
// "pCuadro|x1|y1|x2|y2|page|"). A figure is a text that holds a number and
// nothing else but blanks: "1,234", "-500", "(9999)", "999999999999.99".
namespace kvr::test {

// One character of Courier New takes 96 twips at 8 points on paper and up
// to 100 on a screen, in proportion at other sizes; a text is 20 twips a
// point high. A text's ink is reckoned at both: from where its first
// character stands at the narrower width to where its last ends at the wider,
// so that a figure right-aligned by blanks is checked against its left
// neighbour as it prints and against its right one as it shows.
inline double charTwips(int size) {
    return size * 100.0 / 8;
}
inline double paperCharTwips(int size) {
    return size * 96.0 / 8;
}

// Where the characters of a text stand on its page: from its first to its
// last character that is not a blank.
struct Ink {
    int page = 0;
    int top = 0;
    int bottom = 0;
    double left = 0;
    double right = 0;
    QString text; // trimmed
};

// The ink of a text of `size` points drawn at (x, y) on `page`; none for a
// text of blanks only.
inline std::optional<Ink> inkOf(int page, int x, int y, const QString& text, int size) {
    const qsizetype first = text.indexOf(QRegularExpression(QStringLiteral("\\S")));
    if (first < 0) {
        return std::nullopt;
    }
    qsizetype last = text.size() - 1;
    while (text.at(last).isSpace()) {
        --last;
    }
    return Ink{page,
               y,
               y + size * 20,
               x + first * paperCharTwips(size),
               x + (last + 1) * charTwips(size),
               text.trimmed()};
}

// The vertical side of a frame.
struct Rule {
    int page = 0;
    int x = 0;
    int top = 0;
    int bottom = 0;
};

struct PageLayout {
    std::vector<Ink> texts;
    std::vector<Rule> rules;

    explicit PageLayout(const QStringList& lines) {
        for (const QString& line : lines) {
            const QStringList f = line.split(u'|');
            if (f.value(0) == u"pPos" && f.size() >= 8) {
                addText(f);
            } else if (f.value(0) == u"pCuadro" && f.size() >= 6) {
                const int page = f[5].toInt();
                const int top = std::min(f[2].toInt(), f[4].toInt());
                const int bottom = std::max(f[2].toInt(), f[4].toInt());
                rules.push_back({page, f[1].toInt(), top, bottom});
                rules.push_back({page, f[3].toInt(), top, bottom});
            }
        }
    }

    static bool isFigure(const QString& trimmed) {
        static const QRegularExpression figure(
            QStringLiteral("^[-(]?[0-9][0-9,]*(\\.[0-9]*)?\\)?$"));
        return figure.match(trimmed).hasMatch();
    }

    // The figures drawn, without their thousands separators.
    QStringList figures() const {
        QStringList found;
        for (const Ink& ink : texts) {
            if (isFigure(ink.text)) {
                found << QString(ink.text).remove(u',');
            }
        }
        return found;
    }

    // Each figure that runs into another text of its line (one that starts
    // where the other ends counts), or that a rule crosses or touches.
    QStringList crowdedFigures() const {
        QStringList faults;
        for (const Ink& figure : texts) {
            if (!isFigure(figure.text)) {
                continue;
            }
            for (const Ink& other : texts) {
                if (&other != &figure && sameLine(figure, other) && other.left <= figure.right &&
                    figure.left <= other.right) {
                    faults << QStringLiteral("page %1 y %2: \"%3\" runs into \"%4\"")
                                  .arg(figure.page)
                                  .arg(figure.top)
                                  .arg(figure.text, other.text);
                }
            }
            for (const Rule& rule : rules) {
                if (rule.page == figure.page && rule.top < figure.bottom &&
                    figure.top < rule.bottom && figure.left <= rule.x && rule.x <= figure.right) {
                    faults << QStringLiteral("page %1 y %2: \"%3\" crosses the rule at x %4")
                                  .arg(figure.page)
                                  .arg(figure.top)
                                  .arg(figure.text)
                                  .arg(rule.x);
                }
            }
        }
        faults.removeDuplicates(); // a rule shared by two frames
        return faults;
    }

private:
    void addText(const QStringList& f) {
        if (const std::optional<Ink> ink =
                inkOf(f[6].toInt(), f[1].toInt(), f[2].toInt(), f[3], f[5].toInt())) {
            texts.push_back(*ink);
        }
    }

    static bool sameLine(const Ink& a, const Ink& b) {
        return a.page == b.page && a.top < b.bottom && b.top < a.bottom;
    }
};

// Each of `figures` (without thousands separators) is drawn whole by
// `lines`, and every figure they draw stands clear of its neighbours.
inline void expectWholeAndClear(const QStringList& lines, const QStringList& figures) {
    const PageLayout pages(lines);
    const QStringList shown = pages.figures();
    for (const QString& figure : figures) {
        EXPECT_TRUE(shown.contains(figure)) << figure.toStdString();
    }
    EXPECT_EQ(pages.crowdedFigures(), QStringList{});
}

} // namespace kvr::test
