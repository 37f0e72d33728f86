#include "concepts.h"
#include "detail_list.h"
#include "entry_frame.h"
#include "register_assistants.h"
#include "utilitarios.h"
#include "vb_format.h"
#include "vb_text.h"

#include <cmath>

// The per-block worksheets of the mining and hydrocarbons annexes: the
// additions (DetAdicionesMH) or the deductions (DetDeduccionesMH) of one
// hydrocarbons block or mining concession, spread over fixed concepts and
// kept as one working row per block. The total goes back to the annex
// dialog, which writes it into its box. Accept writes the row, or deletes it
// when every amount is empty; Cancel, or closing the window, hands back the
// total stored, so the annex box never shows amounts that the working row
// does not hold.
//
// The row is found by its block number alone. Its annex number is written
// once, when the row is added, and means nothing afterwards: the save numbers
// the annexes of each table by the rows' places in that table, so after a
// reopening a block's row and its statement may carry different numbers.
namespace kvr::assistants {

namespace {

const QString kTotal = QStringLiteral("TxtTotal");
const QString kPageBar = QStringLiteral("VScroll1");
// The additions are typed on two pages: boxes 0 to 12, then 13 to 26.
constexpr int kLastOfFirstPage = 12;
constexpr int kSecondPage = 2;

// The stored amount, the loaded amount, the total shown and the total handed back.
const QString kStoredPicture = QStringLiteral("###########0");
const QString kLoadedPicture = QStringLiteral("#####,###,###,##0");
const QString kTotalPicture = QStringLiteral("####,###,###,##0");
const QString kResultPicture = QStringLiteral("#########0");

struct BlockSheet {
    QString dialog;
    QString table;
    QString column; // the amount columns are <column>1, <column>2, ...; the total <column>tot
    QString what;   // the caption's word: "Adiciones"
    QString header; // the heading of the concept column
    const std::vector<Concept>& concepts;
    QStringList pages; // the frame of each page
};

QString amountName(int k) {
    return QStringLiteral("TxtMonto_%1").arg(k);
}

QString labelName(int index) {
    return QStringLiteral("lbl117_%1").arg(index);
}

int pageOf(const BlockSheet& sheet, int k) {
    return sheet.pages.size() > 1 && k > kLastOfFirstPage ? 1 : 0;
}

const QString kAnnexColumn = QStringLiteral("nro_anexo");
const QString kBlockColumn = QStringLiteral("num_conc_lote");

QString blockNumber(const AssistantDialog& a) {
    return a.memberText(QStringLiteral("sNumLote_Con"));
}

// The working rows of this block, whatever their annex numbers.
details::ColumnValues blockKey(const AssistantDialog& a) {
    return {{kBlockColumn, blockNumber(a)}};
}

details::WorkingRows blockRows(const AssistantDialog& a, const BlockSheet& sheet) {
    return details::WorkingRows(a.services().db, sheet.table, a.key());
}

// A stored amount as the dialog shows it: without its sign, "" for none.
QString storedShown(const QString& stored, const QString& picture) {
    if (vb::Trim(stored).isEmpty()) {
        return {};
    }
    return vb::Format(std::abs(wholeAmount(stored)), picture);
}

bool hasValues(const AssistantDialog& a, const BlockSheet& sheet) {
    for (std::size_t k = 0; k < sheet.concepts.size(); ++k) {
        if (!a.text(amountName(static_cast<int>(k))).isEmpty()) {
            return true;
        }
    }
    return false;
}

// The total of the amounts; empty (not 0) while every box is empty.
void recalculate(AssistantDialog& a, const BlockSheet& sheet) {
    double sum = 0;
    for (std::size_t k = 0; k < sheet.concepts.size(); ++k) {
        sum += a.amount(amountName(static_cast<int>(k)));
    }
    a.setText(kTotal, hasValues(a, sheet) ? vb::Format(sum, kTotalPicture) : QString());
}

void load(AssistantDialog& a, const BlockSheet& sheet) {
    if (blockNumber(a).isEmpty()) {
        return;
    }
    const auto row = blockRows(a, sheet).find(blockKey(a));
    if (!row) {
        return;
    }
    for (std::size_t k = 0; k < sheet.concepts.size(); ++k) {
        const QString column = sheet.column + QString::number(k + 1);
        a.setText(amountName(static_cast<int>(k)),
                  storedShown(details::columnText(*row, column), kLoadedPicture));
    }
    // The stored total is shown as stored, and is what goes back unless
    // Accept stores another.
    const QString total = details::columnText(*row, sheet.column + QStringLiteral("tot"));
    a.setText(kTotal, storedShown(total, kTotalPicture));
    a.setResult(QStringLiteral("sTotal"), storedShown(total, kResultPicture));
}

void write(AssistantDialog& a, const BlockSheet& sheet) {
    details::WorkingRows rows = blockRows(a, sheet);
    if (!hasValues(a, sheet)) {
        rows.remove(blockKey(a));
        return;
    }
    const auto stored = [](const QString& shown) {
        return shown.isEmpty() ? QString() : vb::Format(shown, kStoredPicture);
    };
    details::ColumnValues values;
    for (std::size_t k = 0; k < sheet.concepts.size(); ++k) {
        values.push_back({sheet.column + QString::number(k + 1),
                          stored(a.text(amountName(static_cast<int>(k))))});
    }
    values.push_back({sheet.column + QStringLiteral("tot"), stored(a.text(kTotal))});
    // The block's first row (the one shown) takes the amounts and keeps its
    // key; a block without one gets a row under this annex's number.
    const auto first = rows.find(blockKey(a));
    const QString annex = first ? details::columnText(*first, kAnnexColumn)
                                : vb::Trim(a.memberText(QStringLiteral("sNumAnexo")));
    rows.write({{kAnnexColumn, annex}, {kBlockColumn, blockNumber(a)}}, values);
}

// The design: a label and a box per concept (on its page), the total; the
// frames of the pages and the page bar of a two-page sheet.
void declareControls(AssistantDecl& d, const BlockSheet& sheet) {
    d.controls.push_back(details::labelControl(labelName(9), sheet.header));
    d.layout.rows.push_back({QString(), labelName(9)});
    for (std::size_t k = 0; k < sheet.concepts.size(); ++k) {
        const int index = static_cast<int>(k);
        const Concept& item = sheet.concepts[k];
        const bool ownEnter =
            sheet.pages.size() > 1 && (index == kLastOfFirstPage || k + 1 == sheet.concepts.size());
        const AmountField field{
            amountName(index), {}, ownEnter ? AmountKeys::Own : AmountKeys::Standard};
        d.amounts.push_back(field);
        const ControlDef label = details::labelControl(labelName(item.label), item.caption());
        d.controls.push_back(label);
        d.controls.push_back(amountControl(field));
        d.layout.rows.push_back({QString(), label.name, {field.name}});
    }
    if (sheet.pages.size() > 1) {
        d.layout.pages.bar = kPageBar;
        for (int p = 0; p < sheet.pages.size(); ++p) {
            d.layout.pages.pages.push_back({sheet.pages.at(p), {}});
        }
        for (std::size_t k = 0; k < sheet.concepts.size(); ++k) {
            const int index = static_cast<int>(k);
            d.layout.pages.pages[static_cast<std::size_t>(pageOf(sheet, index))].controls
                << amountName(index);
        }
    }
    for (int p = 0; p < sheet.pages.size(); ++p) {
        ControlDef frame;
        frame.name = sheet.pages.at(p);
        frame.kind = ControlKind::Frame;
        frame.visible = p == 0;
        d.controls.push_back(frame);
    }
    double largest = 0; // every amount at its largest
    for (const AmountField& field : d.amounts) {
        largest += largestTyped(field.style);
    }
    d.controls.push_back(unfocusedTotalControl(kTotal, vb::Format(largest, kTotalPicture)));
    d.layout.rows.push_back({QStringLiteral("Total %1 :").arg(sheet.what), kTotal});
}

// Enter in the last box of either page turns to the second page instead of
// moving on: from the first page it lands in the first box of the second,
// on the second page the focus stays where it is.
void installBlockHandlers(AssistantDialog& a, const BlockSheet& sheet) {
    for (std::size_t k = 0; k < sheet.concepts.size(); ++k) {
        a.controls().setHandler(amountName(static_cast<int>(k)), ControlEvent::Change,
                                [&a, &sheet] { recalculate(a, sheet); });
    }
    if (sheet.pages.size() < 2) {
        return;
    }
    for (const int k : {kLastOfFirstPage, static_cast<int>(sheet.concepts.size()) - 1}) {
        a.controls().setKeyFilter(amountName(k), [&a, k](int key) {
            if (key == kKeyEnter) {
                if (a.page() == kSecondPage) {
                    a.controls().requestFocus(amountName(k));
                } else {
                    a.setPage(kSecondPage);
                }
                return 0;
            }
            return a.services().util.FiltraTeclaNumerica(key, 0, 0, 0);
        });
    }
}

// One declaration for both worksheets. The recalculation is the amounts'
// change handler rather than the frame's hook, so that a loaded row shows
// its stored total.
AssistantDecl blockDecl(const BlockSheet& sheet) {
    AssistantDecl d;
    d.dialog = sheet.dialog;
    d.protocol = details::dispatchedProtocol(sheet.dialog);
    d.captionOf = [&sheet](const AssistantDialog& a) {
        const bool mining = a.memberText(QStringLiteral("sTipo")) == u"M";
        return (mining ? QStringLiteral("Mineras") : QStringLiteral("Hidrocarburos")) +
               QStringLiteral(" - Asistente de Cálculo de %1 - Anexo ").arg(sheet.what) +
               a.memberText(QStringLiteral("sNumAnexo"));
    };
    d.helpContext = 1045;
    declareControls(d, sheet);
    d.placeholder = false; // the annex dialogs pass no iAccion: only working rows change
    d.load = [&sheet](AssistantDialog& a) { load(a, sheet); };
    d.write = [&sheet](AssistantDialog& a) { write(a, sheet); };
    d.result = [](AssistantDialog& a) {
        const QString total = a.text(kTotal);
        a.setResult(QStringLiteral("sTotal"),
                    total.isEmpty() ? QString() : vb::Format(total, kResultPicture));
    };
    d.moreHandlers = [&sheet](AssistantDialog& a) { installBlockHandlers(a, sheet); };
    return d;
}

const BlockSheet& additionSheet() {
    static const BlockSheet sheet{QStringLiteral("DetAdicionesMH"),
                                  QStringLiteral("TMPFQZNADMINH"),
                                  QStringLiteral("mto_adicion_"),
                                  QStringLiteral("Adiciones"),
                                  QStringLiteral("Tipo de Adición"),
                                  additionConcepts(),
                                  {QStringLiteral("fraAdicion01"), QStringLiteral("fraAdicion02")}};
    return sheet;
}

const BlockSheet& deductionSheet() {
    static const BlockSheet sheet{
        QStringLiteral("DetDeduccionesMH"),  QStringLiteral("TMPFQZNDEMINH"),
        QStringLiteral("mto_deduc_"),        QStringLiteral("Deducciones"),
        QStringLiteral("Tipo de Deducción"), deductionConcepts(),
        {QStringLiteral("fraDeduccion")}};
    return sheet;
}

} // namespace

void registerBlockAssistants(FormRegistry& registry, const ServicesFactory& services,
                             const details::DetailDialog::Presenter& present) {
    static const AssistantDecl additions = blockDecl(additionSheet());
    static const AssistantDecl deductions = blockDecl(deductionSheet());
    registerDeclared(registry, additions, services, present);
    registerDeclared(registry, deductions, services, present);
}

} // namespace kvr::assistants
