#include "clock.h"
#include "entry_dialogs.h"
#include "param_combos.h"
#include "row_mapping.h"
#include "vb_format.h"
#include "vb_number.h"

#include <utility>

// The extraordinary losses of the return, one working row of TMPFMBWPEREXTRA
// each, numbered within the return (the greatest number plus 1). A loss has
// its day, whether insurance covers it, whether legal action over the
// offence is useless and, when it is not, whether the offence was proven in
// court (then the day of the resolution and the kind of court); and exactly
// one of two amounts: force majeure, or an offence by employees or others.
namespace kvr::details {

namespace {

const QString kLossDate = QStringLiteral("mkePerdidaExtraord");
const QString kInsured = QStringLiteral("OptPerdidaExtraorIndem");
const QString kUseless = QStringLiteral("OptPerdExtraorHInutil");
const QString kProven = QStringLiteral("OptPerdidaExtraorHecho");
const QString kResolution = QStringLiteral("mkeFecResolJudic");
const QString kLossCourt = QStringLiteral("cboIdentifJuzgado");
const QString kForceMajeure = QStringLiteral("TxtValor_0");
const QString kOffence = QStringLiteral("TxtValor_1");

// The captions of the three questions; the proven question's is enabled with it.
const QString kInsuredCaption = QStringLiteral("lblPerdidaCubierta");
const QString kUselessCaption = QStringLiteral("lblHechoInutil");
const QString kProvenCaption = QStringLiteral("Label1_80");
// The captions of the resolution's day and of the court, enabled with them.
const QString kResolutionCaption = QStringLiteral("Label1_73");
const QString kCourtCaption = QStringLiteral("Label1_74");
const QString kAmountsCaption = QStringLiteral("lblImportePerdidas");

// The columns of the answers ("0" No, "1" Si) and of the court's resolution.
const QString kInsuredColumn = QStringLiteral("ind_perd_cub");
const QString kUselessColumn = QStringLiteral("ind_hech_inut");
const QString kProvenColumn = QStringLiteral("ind_hech_delic");
const QString kResolutionColumn = QStringLiteral("fec_res_judic");
const QString kCourtColumn = QStringLiteral("ind_ident_juz");

// The answers of a question: element 0 "No", element 1 "Si".
constexpr int kNo = 0;
constexpr int kYes = 1;

ParamComboDecl courts() {
    ParamComboDecl d;
    d.combo = kLossCourt;
    d.numero = QStringLiteral("836");
    d.layout = ParamLayout::DescriptionFirst;
    d.length = 20;
    d.blankFirst = true;
    d.order = ParamOrder::ByCode;
    d.codeLength = 1;
    d.dropWidth = 20;
    return d;
}

// The chosen court's code ("" for none or the blank entry).
QString courtCode(const EntryDialog& e) {
    return paramItemCode(ParamLayout::DescriptionFirst, e.combo(kLossCourt).text());
}

int answer(const EntryDialog& e, const QString& question) {
    return e.controls().option(question).value();
}

bool uselessNo(const EntryDialog& e) {
    return answer(e, kUseless) == kNo;
}

// The offence was proven: the court's day and kind apply.
bool proven(const EntryDialog& e) {
    return uselessNo(e) && answer(e, kProven) == kYes;
}

// The caption of the resolution's day or of the court: disabled with its
// field until the offence is proven.
ControlDef closedCaption(const QString& name, const QString& text) {
    ControlDef caption = labelControl(name, text);
    caption.enabled = false;
    return caption;
}

void enableDateAndCourt(EntryDialog& e, bool enabled) {
    Box& date = e.controls().field(kResolution);
    date.enabled = enabled;
    date.color = enabled ? BoxColor::White : BoxColor::Grey;
    ComboState& court = e.controls().combo(kLossCourt);
    court.enabled = enabled;
    for (const QString& caption : {kProvenCaption, kResolutionCaption, kCourtCaption}) {
        e.controls().field(caption).enabled = enabled;
    }
}

// "No" to the proven question: no resolution day, no court.
void notProven(EntryDialog& e) {
    e.setFieldText(kResolution, emptyText(FieldKind::Date));
    e.controls().combo(kLossCourt).setListIndex(-1);
    enableDateAndCourt(e, false);
}

void provenAnswered(EntryDialog& e, int index) {
    if (index == kYes) {
        enableDateAndCourt(e, true);
    } else {
        notProven(e);
    }
    e.markChanged();
}

// "Si" to the useless-action question: the proven question is closed and unanswered.
void actionUseless(EntryDialog& e) {
    notProven(e);
    OptionPair& question = e.controls().option(kProven);
    question.enabled.assign(question.enabled.size(), false);
    question.clear();
}

void uselessAnswered(EntryDialog& e, int index) {
    if (index == kNo) {
        OptionPair& question = e.controls().option(kProven);
        question.enabled.assign(question.enabled.size(), true);
        e.controls().field(kProvenCaption).enabled = true;
    } else {
        actionUseless(e);
    }
    e.markChanged();
}

// The questions as when the dialog opens: none answered, the proven question closed.
void resetQuestions(EntryDialog& e) {
    e.controls().option(kInsured).clear();
    actionUseless(e);
    e.controls().option(kUseless).clear();
}

void lossFillLists(EntryDialog& e) {
    ParamCombo(courts(), e).fill();
    e.controls().option(kUseless).onClick = [&e](int index) { uselessAnswered(e, index); };
    e.controls().option(kProven).onClick = [&e](int index) { provenAnswered(e, index); };
    resetQuestions(e);
}

// The three answers and the court's resolution, kept together: a question
// is asked only once the answer before it allows it.
void showInquiry(EntryDialog& e, const ColumnValues& row) {
    const auto answerOf = [&row](const QString& column) {
        return columnText(row, column) == u"0" ? kNo : kYes;
    };
    e.controls().option(kInsured).select(answerOf(kInsuredColumn));
    e.controls().option(kUseless).select(answerOf(kUselessColumn));
    if (uselessNo(e)) {
        e.controls().option(kProven).select(answerOf(kProvenColumn));
        if (proven(e)) {
            e.setFieldText(kResolution, columnDate(row, kResolutionColumn));
            ParamCombo(courts(), e).selectCode(columnText(row, kCourtColumn));
        }
    }
}

// Without an inquiry the offence columns hold the empty text, not Null.
ColumnValues inquiryValues(const EntryDialog& e) {
    const auto flag = [](bool yes) { return yes ? QStringLiteral("1") : QStringLiteral("0"); };
    const bool inquiry = uselessNo(e);
    return {
        {kInsuredColumn, flag(answer(e, kInsured) != kNo)},
        {kUselessColumn, flag(!inquiry)},
        {kProvenColumn, inquiry ? flag(answer(e, kProven) != kNo) : QStringLiteral("")},
        {kResolutionColumn, proven(e) ? dateValue(e.fieldText(kResolution)) : QVariant()},
        {kCourtColumn, proven(e) ? courtCode(e) : QStringLiteral("")},
    };
}

// An amount kept as a whole number without leading zeros ("0012" -> "12"),
// the empty text when none is typed.
FieldDecl wholeAmount(FieldDecl field, const char* column) {
    const QString name = field.name;
    field = stored(std::move(field), QLatin1String(column));
    field.column.value = [name](const EntryDialog& e) {
        const QString typed = e.trimmed(name);
        return QVariant(typed.isEmpty()
                            ? QStringLiteral("")
                            : vb::Format(vb::Val(typed), QStringLiteral("###########0")));
    };
    return field;
}

// A new loss takes the next number of the return (read inside the save); the
// list hands over the number of the loss to modify as it shows it.
KeyColumn lossNumber() {
    KeyColumn number =
        numberedColumn(QStringLiteral("num_corr_perd"), QStringLiteral("sNumPerdida"));
    number.written = Written::AsTyped;
    return number;
}

// Today as "dd/mm/yyyy", from the program's clock.
QString lossToday(const EntryDialog& e) {
    static const SystemClock system;
    const Clock* clock = e.services().clock;
    return todayText(clock ? *clock : system);
}

std::vector<EntryCheck> lossChecks() {
    const QString lossInvalid =
        QStringLiteral("La Fecha de pérdida extraordinaria registrada no es Válida.");
    const QString resolutionInvalid =
        QStringLiteral("La fecha de resolución judicial no es válida.");
    const QString amountZero = QStringLiteral("El importe debe ser mayor a 0 .");
    const auto filled = [](const EntryDialog& e, const QString& field) {
        return !e.trimmed(field).isEmpty();
    };
    const auto zero = [filled](const EntryDialog& e, const QString& field) {
        return filled(e, field) && vb::Val(e.trimmed(field)) == 0;
    };
    const auto year = [](const EntryDialog& e, const char* dayMonth) {
        return QLatin1String(dayMonth) + e.services().periodo;
    };
    return {
        {[](const EntryDialog& e) { return !isComplete(e.fieldText(kLossDate)); },
         QStringLiteral("Registre correctamente la fecha de pérdida extraordinaria."), kLossDate},
        {[](const EntryDialog& e) { return !isRealDate(e.fieldText(kLossDate)); }, lossInvalid,
         kLossDate},
        {[year](const EntryDialog& e) {
             return !e.services().util.ValidaFecha(e.fieldText(kLossDate), year(e, "01/01/"),
                                                   year(e, "31/12/"));
         },
         lossInvalid, kLossDate},
        {[](const EntryDialog& e) { return answer(e, kInsured) < 0; },
         QStringLiteral(
             "Debe seleccionar si la Pérdida está cubierta por indemnizaciones o seguros."),
         {}},
        {[](const EntryDialog& e) { return answer(e, kUseless) < 0; },
         QStringLiteral(
             "Debe seleccionar si es un hecho delictuoso inútil de ejercitar acción judicial."),
         {}},
        {[](const EntryDialog& e) { return uselessNo(e) && answer(e, kProven) < 0; },
         QStringLiteral("Debe seleccionar si el hecho delictuoso ha sido probado judicialmente."),
         {}},
        {[](const EntryDialog& e) {
             const QString typed = e.fieldText(kResolution);
             return proven(e) && typed != emptyText(FieldKind::Date) && !isRealDate(typed);
         },
         resolutionInvalid, kResolution},
        // The blank mask is no date: an empty resolution day fails here too.
        {[year](const EntryDialog& e) {
             return proven(e) && !e.services().util.ValidaFecha(e.fieldText(kResolution),
                                                                year(e, "01/01/"), lossToday(e));
         },
         resolutionInvalid, kResolution},
        {[](const EntryDialog& e) { return proven(e) && courtCode(e).isEmpty(); },
         QStringLiteral("Debe seleccionar la identificación del juzgado."), kLossCourt},
        {[filled](const EntryDialog& e) {
             return !filled(e, kForceMajeure) && !filled(e, kOffence);
         },
         QStringLiteral("Registre uno de los dos importes."), kForceMajeure},
        {[filled](const EntryDialog& e) { return filled(e, kForceMajeure) && filled(e, kOffence); },
         QStringLiteral("Registre solo uno de los dos importes."), kForceMajeure},
        {[zero](const EntryDialog& e) { return zero(e, kForceMajeure); }, amountZero,
         kForceMajeure},
        {[zero](const EntryDialog& e) { return zero(e, kOffence); }, amountZero, kOffence},
    };
}

ControlDef question(const QString& name) {
    ControlDef def;
    def.name = name;
    def.kind = ControlKind::OptionPair;
    def.value = -1;
    def.captions = {QStringLiteral("No"), QStringLiteral("Si")};
    return def;
}

} // namespace

const EntryDecl& extraordinaryLossEntry() {
    static const EntryDecl decl = [] {
        EntryDecl d;
        d.dialog = QStringLiteral("frmPerdidasExtraord");
        d.protocol.members = {{QStringLiteral("sRuc"), MemberType::Text},
                              {QStringLiteral("iAccion"), MemberType::Integer},
                              {QStringLiteral("bHistorico"), MemberType::Boolean},
                              {QStringLiteral("sCorrel"), MemberType::Text},
                              {QStringLiteral("sNumPerdida"), MemberType::Text}};
        d.caption = [](const EntryDialog&) {
            return QStringLiteral("Detalle de Pérdidas Extraordinarias");
        };
        d.helpContext = 1052;
        d.frameCaption = QStringLiteral("Pérdidas Extraordinarias");
        d.fields = {
            // Enter does nothing in the two dates: the entry gives them no key rule.
            enterDoesNothing(stored({kLossDate, QStringLiteral("Fecha de la Pérdida Extraord. :"),
                                     FieldKind::Date, 10, Changes::Never, false},
                                    QStringLiteral("fec_perd_extra"), Written::Date)),
            enterDoesNothing(
                storedBlock({kResolution, QString(), FieldKind::Date, 10, Changes::Never, false},
                            inquiryValues, showInquiry)),
            {kLossCourt, QString(), FieldKind::Combo, 0, Changes::Never, false},
            wholeAmount({kForceMajeure, QStringLiteral("Por Caso Fortuito o Fuerza Mayor :"),
                         FieldKind::Amount, 12, Changes::OnKey, false},
                        "mto_caso_fort"),
            wholeAmount({kOffence,
                         QStringLiteral("Por delitos cometidos por dependientes o terceros :"),
                         FieldKind::Amount, 12, Changes::OnKey, false},
                        "mto_del_comet"),
        };
        d.moreControls = {
            labelControl(
                kInsuredCaption,
                QStringLiteral("¿La Pérdida está cubierta por indemnizaciones o seguros?")),
            question(kInsured),
            labelControl(
                kUselessCaption,
                QStringLiteral("¿Es inútil ejercitar acción judicial por el hecho delictuoso?")),
            question(kUseless),
            labelControl(kProvenCaption,
                         QStringLiteral("¿El hecho delictuoso ha sido probado judicialmente ?")),
            question(kProven),
            closedCaption(kResolutionCaption, QStringLiteral("Fecha de Resolución Judicial :")),
            closedCaption(kCourtCaption, QStringLiteral("Identificación del Juzgado :")),
            labelControl(kAmountsCaption, QStringLiteral("Importe de las pérdidas en S/. :")),
        };
        d.rowOrder = {kLossDate,     kInsuredCaption, kInsured,      kUselessCaption,
                      kUseless,      kProvenCaption,  kProven,       kResolutionCaption,
                      kCourtCaption, kAmountsCaption, kForceMajeure, kOffence};
        // The resolution's day and the court stand beside their captions.
        d.arrangeRows = [](DialogLayout& layout) {
            standBeside(layout, kResolutionCaption, kResolution);
            standBeside(layout, kCourtCaption, kLossCourt);
        };
        d.buttons = {QStringLiteral("CmdGrabar"), QStringLiteral("&Grabar"),
                     QStringLiteral("CmdCancelar"), QStringLiteral("&Salir")};
        d.mode.loadMember = QStringLiteral("sNumPerdida");
        d.mode.loadedRowChanges = true;

        d.table = QStringLiteral("TMPFMBWPEREXTRA");
        d.moreKeyColumns = {lossNumber()};
        d.firstFocus = kLossDate;

        d.checks = lossChecks();
        d.fillLists = lossFillLists;
        d.clearMore = resetQuestions;
        return d;
    }();
    return decl;
}

} // namespace kvr::details
