/*
 * Writes the header of the transfer-errors list report into a spool. It emits the layout tags,
 * three blank lines, the maker line carrying the report code, the title with the period, the date
 * and the page label, the time, the taxpayer line and a ruled column heading. Each line is built
 * by centring text in an 82-character width and then overwriting pieces at 1-based columns.
 * openPagesWithListHeader installs this as the writer's page-header callback.
 */
#include "list_report_header.h"

#include "clock.h"
#include "vb_format.h"
#include "vb_text.h"

namespace kvr {

namespace {

// C + 5 blanks, the title, C blanks (C = whole part of (W - length) / 2),
// filled with blanks to W.
QString centred(const QString& title, int width) {
    // For a 21-character title, c = (82 - 21) / 2 = 30, giving 35 blanks, the title and 30 blanks:
    // 86 characters. leftJustified keeps all of them, since it pads but never truncates.
    const int c = (width - static_cast<int>(title.size())) / 2;
    // c is negative when the title is wider than the width, so it is clamped before being used as
    // a count.
    const int lead = std::max(0, c);
    return (QString(lead + 5, u' ') + title + QString(lead, u' ')).leftJustified(width, u' ');
}

// The text written over the line's characters from a 1-based column.
QString over(QString line, int column, const QString& text) {
    const int start = column - 1;
    // Padding first makes the text land at its column even when the line ends short of it.
    if (line.size() < start + text.size()) {
        line = line.leftJustified(start + text.size(), u' ');
    }
    line.replace(start, text.size(), text);
    return line;
}

} // namespace

void pCabeceraErrores(SpoolWriter& writer, const ListHeaderContext& context, const Clock& clock) {
    constexpr int kWidth = 82;
    writer.giAnchoReporte = kWidth;
    writer.giPosY = 0;
    const QString date = todayText(clock);
    const QString time = timeText(clock);
    const QString page = QStringLiteral("Pag:") + vb::Format(writer.giHoja, QStringLiteral("##"));
    for (const QString& tag :
         {QStringLiteral("<!font!>Courier New<!/font!>"), QStringLiteral("<!nHojas!>1<!/nHojas!>"),
          QStringLiteral("<!Orientacion!>V<!/Orientacion!>"),
          QStringLiteral("<!Color!>&H80000005&<!/Color!>")}) {
        writer.pEscribeSpool(tag);
    }
    writer.giLineaPagina = 1;
    for (int i = 0; i < 3; ++i) {
        writer.pEscribeSpool(QString());
    }
    // Maker, product and report code (the code placed at columns 101 to 106).
    QString line = over(centred(QStringLiteral("KVR RENTA 2006 - 0QZN"), kWidth), 1,
                        QStringLiteral("VELKA").leftJustified(10, u' '));
    line = writer.gsMargen + line + QString(5, u' ');
    writer.pEscribeSpool(over(line.leftJustified(100, u' '), 101, QStringLiteral("RPJ023")));
    // Report title with the period, the date and the page label ending at column 90.
    const QString title = QStringLiteral("REPORTE DE ERRORES DE TRANSFERENCIA - PERIODO ") +
                          vb::Mid(context.periodo, 5, 2) + u'/' + vb::Left(context.periodo, 4);
    line = over(centred(title, kWidth), 1, date) + QString(4, u' ');
    // With a 6-character label, the column is 82 - 6 + 9 = 85, so the label fills columns 85 to 90
    // of the line before the margin is added.
    line = over(line, kWidth - static_cast<int>(page.size()) + 9, page);
    writer.pEscribeSpool(writer.gsMargen + line);
    writer.pEscribeSpool(writer.gsMargen + over(centred(QString(), kWidth), 1, time));
    writer.pEscribeSpool(QString());
    writer.pEscribeSpool(QString());
    writer.pEscribeSpool((writer.gsMargen + QStringLiteral("CONTRIBUYENTE:  ") + context.ruc +
                          QStringLiteral("  ") + context.razonSocial)
                             .leftJustified(110, u' '));
    const QString rule = QString(15, u' ') + QString(91, u'_');
    writer.pEscribeSpool(rule);
    writer.pEscribeSpool(QString(20, u' ') +
                         QStringLiteral("PERIODO                  DESCRIPCION DEL ERROR  "));
    writer.pEscribeSpool(rule);
}

void openPagesWithListHeader(SpoolWriter& writer, ListHeaderContext context, const Clock& clock) {
    // The context is moved into the callback, but the clock is held by reference, so it must
    // outlive every page the writer opens.
    writer.pageHeader = [context = std::move(context), &clock](SpoolWriter& page) {
        pCabeceraErrores(page, context, clock);
    };
}

} // namespace kvr
