#pragma once

#include "drawing_target.h"
#include "printed_ruc.h"
#include "return_print_job.h"
#include "test_services.h"
#include "upgraded_database.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <iterator>
#include <vector>

// A drawing target that keeps what a page printer draws, in order, so a test
// can look at the texts, frames and page breaks without a spool file.
namespace kvr::test {

struct DrawnText {
    int x, y;
    QString text;
    int page;
};

struct DrawnFrame {
    int x1, y1, x2, y2, page;
};

// Everything drawn, in order: a text, a frame (x, y)-(x2, y2), a page break
// or a tag line.
struct Drawn {
    enum Kind { Text, Frame, Break, Tag } kind;
    int x, y;
    QString text;
    int page;
    bool bold = false;
    double size = 0;
    int x2 = 0, y2 = 0;
};

class RecordingTarget final : public DrawingTarget {
public:
    std::vector<Drawn> drawn;
    std::vector<DrawnText> texts;
    std::vector<DrawnFrame> frames;
    int pageBreaks = 0;

    void text(int x, int y, const QString& text, bool bold, double size, int page) override {
        drawn.push_back({Drawn::Text, x, y, text, page, bold, size});
        texts.push_back({x, y, text, page});
        drawnOn(page);
    }
    void frame(int x1, int y1, int x2, int y2, int page) override {
        drawn.push_back({Drawn::Frame, x1, y1, {}, page, false, 0, x2, y2});
        frames.push_back({x1, y1, x2, y2, page});
        drawnOn(page);
    }
    void pageBreak() override {
        drawn.push_back({Drawn::Break, 0, 0, {}, -1});
        ++pageBreaks;
    }
    void tag(const QString& line) override { drawn.push_back({Drawn::Tag, 0, 0, line, -1}); }

    // Forgets what was drawn (the highest page stays).
    void clear() {
        drawn.clear();
        texts.clear();
        frames.clear();
        pageBreaks = 0;
    }

    // The texts that read `text` once trimmed.
    std::vector<Drawn> textsReading(const QString& text) const {
        std::vector<Drawn> found;
        std::copy_if(drawn.begin(), drawn.end(), std::back_inserter(found), [&](const Drawn& d) {
            return d.kind == Drawn::Text && d.text.trimmed() == text;
        });
        return found;
    }
    // Each command as the line a spool file holds for it.
    QStringList spoolLines() const {
        QStringList lines;
        for (const Drawn& d : drawn) {
            switch (d.kind) {
            case Drawn::Text:
                lines << QStringLiteral("pPos|%1|%2|%3|%4|%5|%6|")
                             .arg(d.x)
                             .arg(d.y)
                             .arg(d.text, d.bold ? QStringLiteral("True") : QStringLiteral("False"))
                             .arg(d.size)
                             .arg(d.page);
                break;
            case Drawn::Frame:
                lines << QStringLiteral("pCuadro|%1|%2|%3|%4|%5|")
                             .arg(d.x)
                             .arg(d.y)
                             .arg(d.x2)
                             .arg(d.y2)
                             .arg(d.page);
                break;
            case Drawn::Break:
                lines << QStringLiteral("pNuevaHoja");
                break;
            case Drawn::Tag:
                lines << d.text;
                break;
            }
        }
        return lines;
    }
    long count(Drawn::Kind kind) const {
        return std::count_if(drawn.begin(), drawn.end(),
                             [kind](const Drawn& d) { return d.kind == kind; });
    }

    // The texts drawn at (x, y) on any page.
    std::vector<DrawnText> textsAt(int x, int y) const {
        std::vector<DrawnText> found;
        for (const DrawnText& t : texts) {
            if (t.x == x && t.y == y) {
                found.push_back(t);
            }
        }
        return found;
    }
};

// A print job of the working return of kPrintedRuc over an upgraded
// database, drawn into a recording target.
struct RecordedPrintJob {
    UpgradedDatabase database;
    db::Database& db = database.db();
    TestServices testServices;
    RecordingTarget target;
    ReturnPrintJob job{
        db, target, testServices.services.util, testServices.messages,
        PrintedReturn{kPrintedRuc, QStringLiteral("2006"), QStringLiteral("0QZN"), false, {}}};
};

} // namespace kvr::test
