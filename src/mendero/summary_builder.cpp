#include "summary_builder.h"

#include "blank_fill.h"
#include "error.h"
#include "param_cut.h"
#include "paths.h"
#include "spool_writer.h"
#include "summary_lookups.h"
#include "text_file.h"
#include "vb_format.h"
#include "vb_number.h"
#include "vb_text.h"

#include <QVariant>
#include <exception>
#include <functional>
#include <memory>

namespace kvr::mendero {

namespace {

constexpr int kBadFileName = 52;
const QString kReportCode = QStringLiteral("RPJ024");
const QString kAmountPicture = QStringLiteral("###,###,###,##0");

// The payment and status columns of a header row.
struct SummaryHeader {
    QVariant efectivo;
    QVariant cheque;
    QString bcolibrad;
    QString nrocheque;
    QVariant rectifica;
};

// The four boxes of the summary, 0 until read.
struct SummaryAmounts {
    vb::Currency renta;       // 146: income tax, tax result
    vb::Currency rentaPagada; // 180: income tax, amount paid
    vb::Currency itf;         // 165: ITF, tax result
    vb::Currency itfPagado;   // 181: ITF, amount paid
};

bool filled(const QVariant& value) {
    return !value.isNull() && !vb::Trim(value.toString()).isEmpty();
}

bool empty(const QVariant& value) {
    return !value.isNull() && vb::Trim(value.toString()).isEmpty();
}

// The payment forms a header states; a Null amount counts as neither filled
// nor empty. Both amounts filled give the page one line that names both,
// never two texts on one spot; the text file, line after line, names each
// on a line of its own.
struct Payment {
    bool cash = false;
    bool cheque = false;
};

Payment paymentOf(const SummaryHeader& header) {
    Payment out;
    out.cheque = filled(header.cheque);
    out.cash = filled(header.efectivo) || (empty(header.efectivo) && empty(header.cheque));
    return out;
}

// The text of each payment-form line: one line on the page, one per form
// in the text file.
QStringList paymentTexts(const Payment& payment, bool linePerForm) {
    if (payment.cash && payment.cheque) {
        return linePerForm ? QStringList{QStringLiteral("EFECTIVO"), QStringLiteral("CHEQUE")}
                           : QStringList{QStringLiteral("EFECTIVO Y CHEQUE")};
    }
    if (payment.cash || payment.cheque) {
        return {payment.cash ? QStringLiteral("EFECTIVO") : QStringLiteral("CHEQUE")};
    }
    return {};
}

// A rectification is a Rectifica that holds a number other than 0; Null, 0, an
// empty or a non-numeric text are a first filing.
QString rectificationText(const QVariant& rectifica) {
    if (rectifica.isNull()) {
        return QStringLiteral("NO");
    }
    const auto number = vb::ToNumber(rectifica.toString());
    return number && *number != 0 ? QStringLiteral("SI") : QStringLiteral("NO");
}

QString fFormatoMonto(vb::Currency a, vb::Currency b) {
    return vb::Format((a + b).toDouble(), kAmountPicture);
}

// The labels and widths that differ between the page and the text file.
struct Layout {
    int labelWidth;          // the label before ": " with its blanks
    int resultWidth;         // the tax-result column
    int paidWidth;           // the amount-paid column
    QString formTail;        // after the form number
    QString heading;         // the amounts' heading
    bool paymentLinePerForm; // each payment form on a line of its own
};

const Layout kPage{16,
                   21,
                   18,
                   QStringLiteral("-KVR Renta Anual 2006"),
                   QStringLiteral("TRIBUTO          IMP.RESULT.     MONTO PAGO"),
                   false};
const Layout kText{15,
                   17,
                   16,
                   QStringLiteral("-KVR Renta Anual"),
                   QStringLiteral("TRIBUTO    IMP.RESULT.     MONTO PAGO"),
                   true};

QString label(const Layout& layout, const QString& name) {
    return name.leftJustified(layout.labelWidth, u' ') + QStringLiteral(": ");
}

class SummaryBuilder {
public:
    SummaryBuilder(SummaryContext& context, const SummaryJobArguments& arguments,
                   ReportRegistration& registration)
        : c_(context), a_(arguments), registration_(registration), tipo_(arguments.tipoDocValue()) {
    }

    SummaryOutcome run() {
        SummaryOutcome out;
        out.baseName = a_.baseName();
        QString spoolFile; // "" when the registration failed
        step("registro del reporte", [&] {
            spoolFile = registration_.registerReport(
                {kReportCode, tipo_, a_.numeroDoc, c_.config.gsUsuario}, c_.clock);
        });
        step("apertura del reporte", [&] {
            const auto path = paths::confinedFile(c_.config.gsDirRpt, spoolFile);
            if (!path) {
                throw Error(kBadFileName);
            }
            spool_ = std::make_unique<SpoolWriter>(*path);
            if (!spool_->isOpen()) {
                const Error failure = spool_->failure();
                spool_.reset();
                throw failure;
            }
        });
        for (const SummaryHeader& header : headerRows()) {
            writePage(header);
        }
        step("cierre del reporte", [&] {
            // Every line on the disk; the report takes its name only when
            // the run registers it, and one the disk could not take is never
            // put in place.
            if (spool_ && spool_->isOpen()) {
                stage(spool_->takeUnplaced(), [this] { return spool_->failure(); });
            }
            spool_.reset();
        });

        // Without the return's header there is nothing to summarise: an
        // earlier summary of the same name is kept rather than emptied.
        const std::vector<SummaryHeader> again = headerRows();
        if (again.empty()) {
            record("apertura del resumen",
                   Error(err::ItemNotFound,
                         QStringLiteral("No se encontró la declaración en la tabla CAB.")));
            finished(out);
            return out;
        }
        std::unique_ptr<TextFileWriter> textFile;
        step("apertura del resumen", [&] {
            const auto path =
                paths::confinedFile(c_.config.gsDirRpt, out.baseName + QStringLiteral(".PRN"));
            if (!path) {
                throw Error(kBadFileName);
            }
            // Written whole among the run's files: a run that fails or is
            // stopped leaves the earlier summary of this name as it was.
            textFile = std::make_unique<TextFileWriter>(*path, TextFileWriter::Mode::Whole);
            if (!textFile->isOpen()) {
                throw writeFailure(*textFile);
            }
            c_.output.toFile(*textFile);
        });
        writeTextLines(again.front());
        step("cierre del resumen", [&] {
            c_.output.detach();
            if (textFile) {
                stage(textFile->takeUnplaced(), [&] { return writeFailure(*textFile); });
                out.textFileWritten = true;
            }
        });
        finished(out);
        return out;
    }

private:
    // Runs `body`; the failure it raised, if any.
    static std::optional<Error> attempt(const std::function<void()>& body) {
        try {
            body();
        } catch (const Error& e) {
            return e;
        } catch (const std::exception& e) {
            return Error(err::InternalError, QString::fromLocal8Bit(e.what()));
        }
        return std::nullopt;
    }

    static QString failedLine(const QString& step, const Error& e) {
        return QStringLiteral("%1: Error %2: %3").arg(step).arg(e.number()).arg(e.description());
    }

    // Hands a file written whole to the run's files; raises why it could
    // not be (a write the disk refused) when it cannot.
    void stage(std::unique_ptr<WholeFileWriter> file, const std::function<Error()>& why) {
        if (!file) {
            throw why();
        }
        if (const std::optional<Error> failure = registration_.files().add(std::move(file))) {
            throw *failure;
        }
    }

    // Runs one step; a failure abandons the step only and is recorded.
    void step(const char* what, const std::function<void()>& body) {
        if (const auto failure = attempt(body)) {
            record(what, *failure);
        }
    }

    void record(const char* what, const Error& e) {
        const QString step = QString::fromUtf8(what);
        noRoom_ = noRoom_ || e.number() == err::DiskFull;
        failed_ << failedLine(step, e);
        if (!firstFailure_) {
            firstFailure_ = FailedStep{step, e};
        }
    }

    void finished(SummaryOutcome& out) const {
        out.failedSteps = failed_;
        out.firstFailure = firstFailure_;
        out.noRoom = noRoom_;
        out.traceFailure = traceFailure_;
    }

    // Appends the header query to the trace file. The trace is a log beside
    // the summary: a line it cannot take is recorded and told, and abandons
    // no step of the summary.
    void trace() {
        const auto failure = attempt(
            [&] { pGrabaTraza(c_.config.gsSysPath, headerQueryTrace(a_), c_.traceLimitBytes); });
        if (failure) {
            failed_ << failedLine(QStringLiteral("traza"), *failure);
            if (!traceFailure_) {
                traceFailure_ = failure;
            }
        }
    }

    // Traces the header query, then reads its rows (none when it fails).
    std::vector<SummaryHeader> headerRows() {
        trace();
        std::vector<SummaryHeader> rows;
        step("lectura de CAB", [&] {
            db::Query query(c_.db,
                            QStringLiteral("SELECT Efectivo, Cheque, BCOLIBRAD, nrocheque, "
                                           "Rectifica FROM CAB WHERE TIP_DOC_D = ? AND "
                                           "DOC_ID_D = ? AND PERIODO = ? AND FORMULARIO = ?"),
                            keyParams());
            while (query.next()) {
                rows.push_back(
                    {query.value(0), query.value(1), query.text(2), query.text(3), query.value(4)});
            }
        });
        return rows;
    }

    db::Params keyParams() const { return returnKey(a_); }

    void readAmounts() {
        db::Query query(c_.db,
                        QStringLiteral("SELECT CASILLA, I_VALOR FROM DET WHERE TIP_DOC_D = ? AND "
                                       "DOC_ID_D = ? AND PERIODO = ? AND FORMULARIO = ? AND "
                                       "CASILLA IN ('146', '180', '165', '181')"),
                        keyParams());
        while (query.next()) {
            const auto value = vb::Currency::fromText(query.text(1));
            if (!value) {
                continue;
            }
            switch (static_cast<int>(vb::Val(query.text(0)))) {
            case 146:
                amounts_.renta = *value;
                break;
            case 180:
                amounts_.rentaPagada = *value;
                break;
            case 165:
                amounts_.itf = *value;
                break;
            case 181:
                amounts_.itfPagado = *value;
                break;
            default:
                break;
            }
        }
    }

    // The content lines the page and the text file share, each built when it
    // is written.
    struct Line {
        int y;
        std::function<QString()> build;
    };

    std::vector<Line> documentLines(const Layout& layout) {
        return {
            {1500,
             [&] {
                 return label(layout, QStringLiteral("DOCUMENTO")) + fTipoDocCorto(c_.db, tipo_) +
                        QStringLiteral("  ") + vb::Trim(a_.numeroDoc);
             }},
            {1750,
             [&] {
                 return label(layout, QStringLiteral("RAZON SOCIAL")) +
                        fNombreContribuyente(c_.db, tipo_, a_.numeroDoc);
             }},
            {2000,
             [&] {
                 return label(layout, QStringLiteral("FORMULARIO")) + a_.formulario +
                        layout.formTail;
             }},
            {2250, [&] { return label(layout, QStringLiteral("PERIODO")) + a_.printedPeriod(); }},
        };
    }

    std::vector<Line> paymentLines(const Layout& layout, const SummaryHeader& header) {
        const Payment payment = paymentOf(header);
        std::vector<Line> lines;
        for (const QString& form : paymentTexts(payment, layout.paymentLinePerForm)) {
            lines.push_back({2500, [&layout, form] {
                                 return label(layout, QStringLiteral("FORMA DE PAGO")) + form;
                             }});
        }
        if (payment.cheque) {
            lines.push_back({2750, [&] {
                                 const QString code = vb::Trim(header.bcolibrad);
                                 return label(layout, QStringLiteral("BANCO")) + code +
                                        QStringLiteral(" - ") + fNombreBanco(c_.db, code);
                             }});
            lines.push_back({3000, [&] {
                                 return label(layout, QStringLiteral("NUMERO CHEQUE")) +
                                        vb::Trim(header.nrocheque);
                             }});
        }
        lines.push_back({3250, [&] {
                             return label(layout, QStringLiteral("RECTIFICATORIA")) +
                                    rectificationText(header.rectifica);
                         }});
        return lines;
    }

    std::vector<Line> amountLines(const Layout& layout) {
        const auto row = [&layout](const QString& name, const QString& result,
                                   const QString& paid) {
            return name + fRellenaTexto(result, layout.resultWidth) +
                   fRellenaTexto(paid, layout.paidWidth);
        };
        const SummaryAmounts& m = amounts_;
        return {
            {4000,
             [=] {
                 return row(QStringLiteral("Renta "), fFormatoMonto(m.renta, {}),
                            fFormatoMonto(m.rentaPagada, {}));
             }},
            {4250,
             [=] {
                 return row(QStringLiteral("ITF   "), fFormatoMonto(m.itf, {}),
                            fFormatoMonto(m.itfPagado, {}));
             }},
            {4500,
             [=] {
                 return row(QStringLiteral("TOTAL "), fFormatoMonto(m.renta, m.itf),
                            fFormatoMonto(m.rentaPagada, m.itfPagado));
             }},
        };
    }

    QString controlLine() const {
        return QStringLiteral("NC ") + a_.numControl + QStringLiteral("  Fec.Generación: ") +
               todayText(c_.clock);
    }

    // Builds a line's text, then writes it: when the building fails, the
    // text the line held before is written.
    void buildAndWrite(const std::function<QString()>& build, const std::function<void()>& write) {
        step("texto de una línea", [&] { line_ = build(); });
        step("escritura de una línea", write);
    }

    void pageLine(int y, const std::function<QString()>& build) {
        buildAndWrite(build, [&] { spool().positionedText(300, y, line_, 0, 10, 0); });
    }

    void textLine(const std::function<QString()>& build) {
        buildAndWrite(build, [&] { c_.output.pImprimeLinea(line_); });
    }

    SpoolWriter& spool() {
        if (!spool_ || !spool_->isOpen()) {
            throw Error(kBadFileName);
        }
        return *spool_;
    }

    void writePage(const SummaryHeader& header) {
        for (const char* tag :
             {"<!font!>Courier New<!/font!>", "<!nHojas!>1<!/nHojas!>",
              "<!Orientacion!>V<!/Orientacion!>", "<!Color!>&H80000005&<!/Color!>"}) {
            step("cabecera del reporte", [&] { spool().pEscribeSpool(QString::fromLatin1(tag)); });
        }
        step("cabecera del reporte",
             [&] { spool().positionedText(300, 350, todayText(c_.clock), 0, 10, 0); });
        step("cabecera del reporte",
             [&] { spool().positionedText(5500, 350, QStringLiteral("Pag. 01/01"), 0, 10, 0); });
        step("cabecera del reporte", [&] {
            spool().positionedTextSpelt(300, 600, timeText(c_.clock), QStringLiteral("false"), 10,
                                        0);
        });
        step("cabecera del reporte", [&] {
            spool().positionedTextSpelt(1300, 1100,
                                        QStringLiteral("Resumen de envío - Formulario 0QZN"),
                                        QStringLiteral("false"), 10, 0);
        });
        for (const Line& line : documentLines(kPage)) {
            pageLine(line.y, line.build);
        }
        for (const Line& line : paymentLines(kPage, header)) {
            pageLine(line.y, line.build);
        }
        pageLine(3750, [] { return kPage.heading; });
        step("lectura de DET", [&] { readAmounts(); });
        for (const Line& line : amountLines(kPage)) {
            pageLine(line.y, line.build);
        }
        pageLine(5000, [&] { return controlLine(); });
    }

    void writeTextLines(const SummaryHeader& header) {
        for (const Line& line : documentLines(kText)) {
            textLine(line.build);
        }
        for (const Line& line : paymentLines(kText, header)) {
            textLine(line.build);
        }
        textLine([] { return QString(); });
        textLine([] { return kText.heading; });
        for (const Line& line : amountLines(kText)) {
            textLine(line.build);
        }
        textLine([] { return QString(); });
        textLine([&] { return controlLine(); });
    }

    SummaryContext& c_;
    const SummaryJobArguments& a_;
    ReportRegistration& registration_;
    const int tipo_;
    std::unique_ptr<SpoolWriter> spool_;
    SummaryAmounts amounts_;
    QString line_;
    QStringList failed_;
    std::optional<FailedStep> firstFailure_;
    bool noRoom_ = false;
    std::optional<Error> traceFailure_;
};

} // namespace

db::Params returnKey(const SummaryJobArguments& arguments) {
    return {arguments.tipoDocValue(), vb::Trim(arguments.numeroDoc), arguments.storedPeriod(),
            arguments.formulario};
}

bool returnExists(db::Database& db, const SummaryJobArguments& arguments) {
    return db.scalar(
                 QStringLiteral("SELECT count(*) FROM CAB WHERE TIP_DOC_D = ? AND DOC_ID_D = ? AND "
                                "PERIODO = ? AND FORMULARIO = ?"),
                 returnKey(arguments))
               .toInt() > 0;
}

bool sentCopyExists(db::Database& db, const SummaryJobArguments& arguments) {
    db::Params key = returnKey(arguments);
    key.push_back(arguments.numControl);
    return db.scalar(QStringLiteral("SELECT count(*) FROM HCAB WHERE TIP_DOC_D = ? AND "
                                    "DOC_ID_D = ? AND PERIODO = ? AND "
                                    "FORMULARIO = ? COLLATE BINARY AND "
                                    "CONTROL = ? COLLATE BINARY"),
                     key)
               .toInt() > 0;
}

QString headerQueryTrace(const SummaryJobArguments& arguments) {
    return QStringLiteral("SELECT * FROM CAB WHERE Tip_doc_d=") +
           vb::Str(arguments.tipoDocValue()) + QStringLiteral(" AND Doc_id_d='") +
           vb::Trim(arguments.numeroDoc) + QStringLiteral("' ") + QStringLiteral(" AND PERIODO='") +
           arguments.storedPeriod() + QStringLiteral("' AND Formulario='") + arguments.formulario +
           u'\'';
}

SummaryOutcome fGeneraResumen(SummaryContext& context, const SummaryJobArguments& arguments,
                              ReportRegistration& registration) {
    return SummaryBuilder(context, arguments, registration).run();
}

} // namespace kvr::mendero
