/*
 * Supplies building blocks for the record editor dialogs: a base declaration with Grabar and Salir
 * buttons, field declarations, helpers that open, close and fill fields, and lists of checks. Each
 * check pairs a failsWhen predicate with a message and a focus field. when and keyChecks wrap
 * those predicates so a check fires only under a condition, and append joins lists so an editor
 * can assemble its checks from several helpers. Date limits are DayOf callbacks run at check time,
 * so dayOfPeriod follows the dialog's current periodo.
 */
#include "record_editors.h"

#include "detail_list.h"
#include "vb_number.h"
#include "vb_text.h"

#include <utility>

namespace kvr::details {

EntryDecl recordEditor(const QString& dialog, const QString& caption, int helpContext,
                       const QString& frameCaption) {
    EntryDecl d;
    d.dialog = dialog;
    d.protocol = dispatchedProtocol(dialog);
    d.caption = [caption](const EntryDialog&) { return caption; };
    d.helpContext = helpContext;
    d.frameCaption = frameCaption;
    // The values come in pairs: the save control's name and caption, then the cancel control's
    // name and caption.
    d.buttons = {QStringLiteral("CmdGrabar"), QStringLiteral("&Grabar"),
                 QStringLiteral("CmdCancelar"), QStringLiteral("&Salir")};
    return d;
}

ParamComboDecl codeChoice(const QString& combo, const QString& numero, int length) {
    ParamComboDecl d;
    d.combo = combo;
    d.numero = numero;
    d.layout = ParamLayout::DescriptionFirst;
    d.length = length;
    d.order = ParamOrder::ByCode;
    d.codeLength = 1;
    return d;
}

FieldDecl dateField(const QString& name, const QString& caption, const QString& invalidMessage) {
    FieldDecl field{name, caption, FieldKind::Date, 10, Changes::OnChange, false};
    field.invalidDateMessage = invalidMessage;
    return enterDoesNothing(field); // the editors' dates have no key handling of their own
}

FieldDecl amountField(const QString& name, const QString& caption) {
    // kAmountDigits is also the limit in wholeAmountFits, so the field's length and the amount
    // check agree.
    return {name, caption, FieldKind::Amount, kAmountDigits, Changes::OnKey};
}

FieldDecl typeField(const QString& name) {
    return {name, QStringLiteral("Tipo de Documento :"), FieldKind::Combo, 0, Changes::Never,
            false};
}

FieldDecl numberField(const QString& name) {
    return {name, QStringLiteral("Número de Documento :"), FieldKind::DocumentNumber, 15,
            Changes::Never};
}

FieldDecl descriptionField(const QString& name, const QString& caption) {
    return {name, caption, FieldKind::FreeText, 60, Changes::Never, false};
}

DocumentTypeDecl recordDocumentType(const QString& combo, const QString& number,
                                    const QString& description) {
    DocumentTypeDecl decl;
    decl.combo = combo;
    decl.number = number;
    decl.position = kContextIndustry;
    decl.description = description;
    return decl;
}

void prepareDocumentType(EntryDialog& e, const DocumentTypeDecl& decl) {
    DocumentTypeField documents(decl, e);
    documents.fill();
    documents.install();
    // Passing false keeps the type's name that the document field shows and only greys the box.
    closeField(e, decl.description, false);
}

void openField(EntryDialog& e, const QString& field) {
    Box& box = e.controls().field(field);
    box.enabled = true;
    box.color = BoxColor::White;
}

void closeField(EntryDialog& e, const QString& field, bool empty) {
    if (empty) {
        e.setFieldText(field, QString());
    }
    Box& box = e.controls().field(field);
    box.enabled = false;
    box.color = BoxColor::Grey;
}

void fillDate(EntryDialog& e, const QString& field, const ColumnValues& row,
              const QString& column) {
    const QString day = columnDate(row, column);
    // An empty column shows the date mask's empty text rather than "", so emptiness tests that
    // compare against emptyText(FieldKind::Date) still hold.
    e.setFieldText(field, day.isEmpty() ? emptyText(FieldKind::Date) : day);
}

std::vector<EntryCheck> when(const Applies& applies, std::vector<EntryCheck> checks) {
    for (EntryCheck& check : checks) {
        // The same applies is copied into every wrapper. Because && short-circuits, the original
        // predicate is not evaluated while applies is false.
        check.failsWhen = [applies, fails = std::move(check.failsWhen)](const EntryDialog& e) {
            return applies(e) && fails(e);
        };
    }
    return checks;
}

std::vector<EntryCheck> keyChecks(std::vector<EntryCheck> checks) {
    // Wrapped checks run only for a new row (e.isNew()).
    return when([](const EntryDialog& e) { return e.isNew(); }, std::move(checks));
}

EntryCheck numberCheck(const DocumentTypeDecl& document, NumberRule rule, const QString& message) {
    return {[document, rule](const EntryDialog& e) {
                // The check fails exactly when checkDocumentNumber classifies the typed number as
                // the given rule. The sRuc member is passed along with the type code and the
                // number.
                return checkDocumentNumber(e.services().db, e.services().util,
                                           documentTypeCode(e.combo(document.combo).text()),
                                           e.fieldText(document.number),
                                           e.memberText(QStringLiteral("sRuc"))) == rule;
            },
            message, document.number};
}

bool onlyHyphens(const EntryDialog& e, const QString& field) {
    constexpr int kWidth = 20;
    // The result is true only when padding the trimmed text to 20 characters with '-' yields
    // nothing but hyphens.
    return e.services().util.RellenaTexto(e.trimmed(field), kWidth, QStringLiteral("-")) ==
           QString(kWidth, u'-');
}

DayOf fixedDay(const QString& ddmmyyyy) {
    return [ddmmyyyy](const EntryDialog&) { return ddmmyyyy; };
}

DayOf dayOfPeriod(const QString& ddmm, int yearsAfter) {
    return [ddmm, yearsAfter](const EntryDialog& e) {
        // For example, with periodo "2023", ddmm "31/12" and yearsAfter 1, the result is
        // "31/12/2024".
        const int year = static_cast<int>(vb::Val(e.services().periodo)) + yearsAfter;
        return ddmm + u'/' + QString::number(year);
    };
}

std::vector<EntryCheck> dateChecks(const QString& field, const QString& incomplete,
                                   const QString& invalid, DayOf first, DayOf last) {
    // The checks are ordered: incomplete mask, then a real calendar date, then the range. The
    // range check reuses the invalid message.
    return {
        {[field](const EntryDialog& e) { return !isComplete(e.fieldText(field)); }, incomplete,
         field},
        {[field](const EntryDialog& e) { return !isRealDate(e.fieldText(field)); }, invalid, field},
        {[field, first = std::move(first), last = std::move(last)](const EntryDialog& e) {
             // first and last are evaluated each time the check runs, so the limits reflect the
             // dialog's state at that moment.
             return !e.services().util.ValidaFecha(e.fieldText(field), first(e), last(e));
         },
         invalid, field},
    };
}

namespace {

// Digits only, and no more of them than the field holds once leading zeros are dropped.
bool wholeAmountFits(const QString& typed) {
    // Any non-digit, including a sign, a point or a blank, rejects the text.
    for (const QChar c : typed) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    qsizetype zeros = 0;
    while (zeros < typed.size() && typed.at(zeros) == u'0') {
        ++zeros;
    }
    // For example, "000123" has 3 leading zeros and counts as 3 digits. An all-zero text counts as
    // 0 digits and fits, which leaves it to the zero check.
    return typed.size() - zeros <= kAmountDigits;
}

} // namespace

std::vector<EntryCheck> amountChecks(const QString& field, const AmountMessages& messages) {
    // The checks are ordered: empty, then digits and size, then zero. A text such as "12a"
    // therefore gets the invalid message, not the zero one.
    return {
        {[field](const EntryDialog& e) { return e.trimmed(field).isEmpty(); }, messages.empty,
         field},
        {[field](const EntryDialog& e) { return !wholeAmountFits(e.trimmed(field)); },
         messages.invalid, field},
        {[field](const EntryDialog& e) { return vb::Val(e.trimmed(field)) == 0; }, messages.zero,
         field},
    };
}

void append(std::vector<EntryCheck>& checks, std::vector<EntryCheck> more) {
    // Move iterators transfer each check's closures into the target list instead of copying them.
    checks.insert(checks.end(), std::make_move_iterator(more.begin()),
                  std::make_move_iterator(more.end()));
}

} // namespace kvr::details
