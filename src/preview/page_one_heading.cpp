/*
 * Draws the start of page 1 from two fixed tables of text and frame commands. It first sends
 * "Cabecera" with the page count, then the identification block. The line of control and order
 * numbers follows only when `printed.historico` is set. Each text comes either from a literal in
 * the table or from a field of the job, picked by its `Source`. Every command goes to sheet 0, and
 * the cursor returned is the same whether or not the sent-return line was drawn.
 */
#include "page_one_heading.h"

#include <array>

namespace kvr {

namespace {

// Where a heading text comes from.
enum class Source {
    Literal,
    Ruc,
    RaSoc,
    Telefono,
    Control, // fitted to 10 characters
    Orden,   // fitted to 10 characters
};

// One command of the heading: a text at (x, y), or a frame (x, y)-(x2, y2).
struct HeadingItem {
    // When true the item is drawn as pCuadro from (x, y) to (x2, y2), and literal, source, bold
    // and size are ignored; when false it is a pPos text at (x, y).
    bool frame;
    int x, y, x2, y2;
    const char* literal;
    Source source;
    bool bold;
    int size; // 0: the body size
};

// The three builders zero the fields their kind does not use, so one table can mix texts and
// frames.
constexpr HeadingItem text(int x, int y, const char* literal, bool bold = false, int size = 0) {
    return {false, x, y, 0, 0, literal, Source::Literal, bold, size};
}
constexpr HeadingItem value(int x, int y, Source source, bool bold = false) {
    return {false, x, y, 0, 0, nullptr, source, bold, 0};
}
constexpr HeadingItem frame(int x1, int y1, int x2, int y2) {
    return {true, x1, y1, x2, y2, nullptr, Source::Literal, false, 0};
}

// The identification block, in the order drawn.
const std::array<HeadingItem, 24> kIdentification{{
    text(300, 350, "VELKA", true, 16),
    text(300, 750, "DECLARACION", false, 8),
    text(550, 1100, "PAGO", false, 8),
    text(550, 1330, "QZN", true, 12),
    frame(150, 300, 1700, 1640),
    text(3000, 400, "DECLARACION PAGO ANUAL IMPUESTO A LA RENTA", true, 9),
    text(4100, 600, "TERCERA CATEGORIA", true, 11),
    text(4300, 850, "Ejercicio gravable 2006", false, 7),
    frame(1700, 300, 8500, 1100),
    text(1750, 1170, "RUC"),
    value(3500, 1170, Source::Ruc, true),
    frame(1700, 1100, 3400, 1370),
    frame(3400, 1100, 8500, 1370),
    text(1750, 1450, "RAZON SOCIAL"),
    value(3500, 1450, Source::RaSoc, true),
    frame(1700, 1370, 3400, 1640),
    frame(3400, 1370, 8500, 1640),
    text(9000, 400, "Copia para el"),
    text(9000, 700, "Contribuyente", false, 9),
    frame(8500, 300, 11000, 1100),
    frame(8500, 1100, 11000, 1640),
    text(8700, 1170, " N° DE TELEFONO"),
    value(9000, 1450, Source::Telefono),
    frame(8500, 1100, 11000, 1370),
}};

// The line of a sent return: each number of ten digits clear of its caption.
const std::array<HeadingItem, 6> kSentLine{{
    text(300, 2000, "Nro. Control:"),
    frame(150, 1950, 2800, 2220),
    value(1650, 2000, Source::Control),
    text(8700, 2000, "Nro. Orden:"),
    value(9850, 2000, Source::Orden),
    frame(8500, 1950, 11000, 2220),
}};

// Both numbers of the sent-return line are passed through AjustaNumero with this width.
constexpr int kFittedNumber = 10;
constexpr int kPageCount = 4; // the spool header's count, whatever follows

// Literals are read as UTF-8 because table texts such as " N° DE TELEFONO" hold non-ASCII
// characters.
QString textOf(const PreviewJob& job, const HeadingItem& item) {
    switch (item.source) {
    case Source::Literal:
        return QString::fromUtf8(item.literal);
    case Source::Ruc:
        return job.printed.ruc;
    case Source::RaSoc:
        return job.sRaSoc;
    case Source::Telefono:
        return job.data.sTelefono;
    case Source::Control:
        return job.util.AjustaNumero(job.sControl, kFittedNumber);
    case Source::Orden:
        return job.util.AjustaNumero(job.data.sNroOrden, kFittedNumber);
    }
    // Reached only for a `Source` value outside the enumerators; it yields an empty text.
    return {};
}

// Commands go out in table order, which is also the order of their lines in a print run's spool
// file.
void drawItems(PreviewJob& job, std::span<const HeadingItem> items) {
    constexpr int iHoja = 0;
    for (const HeadingItem& item : items) {
        if (item.frame) {
            job.draw(pCuadro(item.x, item.y, item.x2, item.y2, iHoja));
        } else {
            // A size of 0 takes the job's body size, so "RUC" is drawn at 8 points unless
            // `iTamLetra` was changed.
            job.draw(pPos(item.x, item.y, textOf(job, item), item.bold,
                          item.size == 0 ? job.iTamLetra : item.size, iHoja));
        }
    }
}

} // namespace

RowCursor drawPageOneHeading(PreviewJob& job) {
    // The header must come first: in a print run it opens the spool file, and any drawing before
    // it raises Error 52.
    job.draw(cabecera(kPageCount));
    drawItems(job, kIdentification);
    RowCursor cursor{2000, 1950};
    if (job.printed.historico) {
        drawItems(job, kSentLine);
    }
    // The step is taken after the optional line, so the balance sheet starts at the same place for
    // working and sent returns.
    cursor.step(2 * kStatementStep);
    return cursor;
}

} // namespace kvr
