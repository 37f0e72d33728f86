/*
 * Builds an assistant declaration from a ConceptSheet and runs the resulting dialog.
 * declareConcept gives each concept one amount field, adds a total, pages the fields when the
 * sheet names frames, and ties load, recalculation, write and result to the sheet's BoxWorksheet.
 * ConceptAssistant adds the key handling of "Otros" and of page ends. registerConceptAssistant
 * creates a new ConceptAssistant for each opening from one shared ConceptDialog, which it holds by
 * reference, so the ConceptDialog must outlive the registry.
 */
#include "concept_assistant.h"

#include "detail_list.h"
#include "field_kit.h"
#include "form_dispatcher.h"
#include "utilitarios.h"
#include "vb_format.h"

namespace kvr::assistants {

namespace {

constexpr int kConceptHelpContext = 1045;

const QString kConceptTotal = QStringLiteral("TxtTotal");
const QString kConceptPageBar = QStringLiteral("VScroll1");
const QString kAmountHead = QStringLiteral("lbl117_10");
const QString kConceptTotalPicture = QStringLiteral("####,###,###,##0");
const QString kPlainPicture = QStringLiteral("############0");
// The credit list that keeps the rows of "Otros".
const QString kOtrosList = QStringLiteral("frmAnexo136");

// Typed amounts up to ten digits; "Otros" shows a list's total of up to 13.
AmountStyle conceptStyle(int focusLength) {
    return {focusLength, kPlainPicture, 16, kConceptTotalPicture};
}

// The pages of a sheet drawn in pages: their frames, shown while their
// page is (the first one at the start), and the fields on each.
void declarePages(AssistantDecl& d, const ConceptSheet& sheet, const QStringList& fields) {
    details::DialogPages& pages = d.layout.pages;
    pages.bar = kConceptPageBar;
    for (int p = 0; p < sheet.pageFrames.size(); ++p) {
        const bool last = p + 1 == sheet.pageFrames.size();
        // For the additions sheet (two frames, pageLength 13), page 0 takes fields.mid(0, 13),
        // which is TxtMonto_0 to TxtMonto_12. The last page takes fields.mid(13, -1), which is the
        // remaining 14 fields up to TxtMonto_26.
        const QStringList onPage = fields.mid(p * sheet.pageLength, last ? -1 : sheet.pageLength);
        pages.pages.push_back({sheet.pageFrames.at(p), onPage});
        ControlDef frame;
        frame.name = sheet.pageFrames.at(p);
        frame.kind = ControlKind::Frame;
        frame.visible = p == 0;
        d.controls.push_back(frame);
    }
}

AssistantDecl declareConcept(const ConceptSheet& sheet, const BoxWorksheet& worksheet) {
    AssistantDecl d;
    d.dialog = sheet.dialog;
    d.protocol = details::dispatchedProtocol(sheet.dialog);
    d.caption = sheet.caption;
    d.helpContext = kConceptHelpContext;

    const QStringList fields = worksheet.fields();
    // The worksheet's last field is "Otros", so each concept table must keep "Otros" as its final
    // entry.
    const QString otros = fields.last();
    d.amounts = amountFields(fields.mid(0, fields.size() - 1), conceptStyle(10));
    d.amounts.push_back({otros, conceptStyle(13), AmountKeys::Own});
    for (const AmountField& field : d.amounts) {
        d.controls.push_back(amountControl(field));
    }
    // "Otros" only ever shows its list's total.
    d.controls.back().locked = true;
    d.controls.back().color = BoxColor::Cyan;
    double largest = 0; // every concept at its largest, "Otros" a list's largest total
    for (const AmountField& field : d.amounts) {
        largest += largestTyped(field.style);
    }
    d.controls.push_back(
        unfocusedTotalControl(kConceptTotal, vb::Format(largest, kConceptTotalPicture)));
    d.controls.push_back(details::labelControl(kAmountHead, QStringLiteral("      Monto")));

    d.layout.rows.push_back({sheet.columnHead, kAmountHead});
    // concepts and fields have the same length, because the worksheet's count is concepts.size().
    // Row i pairs concept i's caption with TxtMonto_i.
    for (std::size_t i = 0; i < sheet.concepts.size(); ++i) {
        d.layout.rows.push_back({sheet.concepts[i].caption(), fields.at(static_cast<int>(i))});
    }
    d.layout.rows.push_back({sheet.totalCaption, kConceptTotal});
    if (!sheet.pageFrames.isEmpty()) {
        declarePages(d, sheet, fields);
    }

    d.load = [worksheet](AssistantDialog& a) { worksheet.load(a); };
    d.recalc = [fields](AssistantDialog& a) {
        // typed keeps the total blank when every field is blank, instead of showing 0. A single
        // field holding "0" is enough to produce a formatted zero total.
        bool typed = false;
        double sum = 0;
        for (const QString& field : fields) {
            typed = typed || !a.text(field).isEmpty();
            sum += a.amount(field);
        }
        a.setText(kConceptTotal, typed ? vb::Format(sum, kConceptTotalPicture) : QString());
    };
    d.write = [worksheet](AssistantDialog& a) { worksheet.write(a); };
    d.result = [](AssistantDialog& a) {
        const QString total = a.text(kConceptTotal);
        // Reformats the shown total with the plain picture, which has no thousands separators. An
        // empty total hands back an empty string.
        a.setResult(QStringLiteral("sTotal"),
                    total.isEmpty() ? QString() : vb::Format(total, kPlainPicture));
    };
    return d;
}

} // namespace

// Members initialise in their declaration order (sheet, worksheet, decl), so worksheet and decl
// read the moved-in sheet and not the moved-from s. Reordering the members would break this. For
// the additions sheet the worksheet is {520, 27}.
ConceptDialog::ConceptDialog(ConceptSheet s)
    : sheet(std::move(s)), worksheet{sheet.firstBox, static_cast<int>(sheet.concepts.size())},
      decl(declareConcept(sheet, worksheet)) {}

ConceptAssistant::ConceptAssistant(const ConceptDialog& dialog, details::DetailServices services)
    : AssistantDialog(dialog.decl, std::move(services)), dialog_(dialog) {
    controls().setKeyFilter(dialog_.otrosField(), [this](int key) { return otrosKey(key); });
    // Cancel is routed through cancel() so that, once the list has been opened, the worksheet is
    // stored as well.
    controls().setHandler(dialog_.decl.cancel, ControlEvent::Click, [this] { cancel(); });
    const details::DialogPages& pages = dialog_.decl.layout.pages;
    // The loop stops before maximum(), so every page except the last passes Enter in its last
    // field to the next page, and the last page gets no such filter.
    for (int value = pages.minimum; value < pages.maximum(); ++value) {
        turnOnEnter(*pages.at(value), value + 1);
    }
}

void ConceptAssistant::turnOnEnter(const details::DialogPage& page, int next) {
    controls().setKeyFilter(page.controls.back(), [this, next](int key) {
        if (key == kKeyEnter) {
            setPage(next); // the focus goes to the next page's first field
            return kKeyEnter;
        }
        return services_.util.FiltraTeclaNumerica(key, 0, 0, 0);
    });
}

int ConceptAssistant::otrosKey(int key) {
    if (key == kKeyEnter) {
        // The window moves on to the next control once the list has closed.
        openOtros();
        return kKeyEnter;
    }
    // A digit or Backspace is never typed into the field. It opens the list and then puts the
    // focus back on "Otros" after the list returns.
    if ((key >= '0' && key <= '9') || key == kKeyBackspace) {
        openOtros();
        controls().requestFocus(dialog_.otrosField());
    }
    // The field itself never takes a key.
    return 0;
}

void ConceptAssistant::openOtros() {
    const QString field = dialog_.otrosField();
    // The list receives the field's current text and the box of "Otros" (546 for the additions,
    // 554 for the deductions), together with the opener's history flag and correlative.
    const QVariant total = fAbreFormulario(memberText(QStringLiteral("sRuc")), iAccion(),
                                           kOtrosList, text(field), dialog_.otrosBox(), historico(),
                                           correl(), {}, services_.util, services_.forms);
    setText(field, dispatchResultText(total));
    detailOpened_ = true;
}

void ConceptAssistant::cancel() {
    // The list has already stored its rows: the worksheet follows them. A
    // sent copy is never written.
    if (detailOpened_ && !historico() && accept()) {
        return;
    }
    close();
}

void registerConceptAssistant(FormRegistry& registry, const ConceptDialog& dialog,
                              const ServicesFactory& services,
                              const details::DetailDialog::Presenter& present) {
    registry.add(dialog.decl.dialog, dialog.decl.protocol,
                 [&dialog, services, present]() -> std::unique_ptr<DetailForm> {
                     auto form = std::make_unique<ConceptAssistant>(dialog, services());
                     form->setPresenter(present);
                     return form;
                 });
}

} // namespace kvr::assistants
