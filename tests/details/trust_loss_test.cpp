#include "entry_frame.h"
#include "entry_samples.h"
#include "entry_test_helpers.h"
#include "form_dispatcher.h"

namespace kvr::test {

namespace {

constexpr auto kBadRuc = "20100047219"; // its check digit wrong

// A trust typed whole: a company settles it, a person benefits.
void typeTrust(details::DetailDialog& d, const QString& asset = QStringLiteral("01")) {
    chooseLeading(d, "cboDocumentoFide", "06");
    typeInto(d, "txtNumDocFide", kCompany);
    typeInto(d, "TxtRazonFide", "EMPRESA UNO");
    chooseLeading(d, "cboTipoFid", "01");
    typeInto(d, "txtRazonFidu", "FIDUCIARIA SA");
    chooseLeading(d, "cboDocumentoBen", "01");
    typeInto(d, "txtNumDocBen", kDni);
    typeInto(d, "TxtApePatBen", "PEREZ");
    typeInto(d, "txtApeMatBen", "DIAZ");
    typeInto(d, "txtNombresBen", "JUAN");
    chooseLeading(d, "cboPatrimonio", asset);
    typeInto(d, "txtSaldo", "1500");
}

Members trustMembers(int accion, Members key = {}) {
    Members members{
        {"sRuc", kDeclarant}, {"iAccion", accion}, {"bHistorico", false}, {"sCorrel", ""}};
    if (key.empty()) {
        key = {{"sTipoDocFide", ""}, {"sNroDocFide", ""}, {"sTipoEmpFidu", ""}, {"sRazonFidu", ""},
               {"sTipoDocBen", ""},  {"sNroDocBen", ""},  {"sCodPatFide", ""}};
    }
    members.insert(members.end(), key.begin(), key.end());
    return members;
}

// The key of the trust typeTrust enters.
Members typedTrustKey() {
    return {{"sTipoDocFide", "06"}, {"sNroDocFide", kCompany},
            {"sTipoEmpFidu", "01"}, {"sRazonFidu", "FIDUCIARIA SA"},
            {"sTipoDocBen", "01"},  {"sNroDocBen", kDni},
            {"sCodPatFide", "01"}};
}

// A loss typed whole: legal action useless, force majeure.
void typeLoss(details::DetailDialog& d) {
    typeDate(d, "mkePerdidaExtraord", "15062006");
    d.controls().option("OptPerdidaExtraorIndem").select(0);
    d.controls().option("OptPerdExtraorHInutil").select(1);
    typeInto(d, "TxtValor_0", "1500");
}

Members lossMembers(int accion, const QString& number) {
    return {{"sRuc", kDeclarant},
            {"iAccion", accion},
            {"bHistorico", false},
            {"sCorrel", ""},
            {"sNumPerdida", number}};
}

} // namespace

std::vector<EntrySample> trustAndLossSamples() {
    return {
        {"frmFideicomiso",
         trustMembers(0),
         trustMembers(1, typedTrustKey()),
         {},
         [](details::DetailDialog& d) { typeTrust(d); },
         "txtSaldo",
         "7"},
        {"frmPerdidasExtraord",
         lossMembers(1, ""),
         lossMembers(2, "1"),
         {},
         typeLoss,
         "TxtValor_0",
         "7"},
    };
}

namespace {

using details::EntryDialog;

// The rows of a table, each as the texts of the columns asked ("<null>" for Null).
QStringList rowsOf(db::Database& db, const QString& table, const QString& columns,
                   const QString& order) {
    QStringList rows;
    db::Query q = db.query("SELECT " + columns + " FROM " + table + " ORDER BY " + order);
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < q.columnCount(); ++i) {
            row << (q.value(i).isNull() ? "<null>" : q.text(i));
        }
        rows << row.join(u'|');
    }
    return rows;
}

// ---------------------------------------------------------------------------
// The trust entry

class TrustEntry : public DetailsFixture {
protected:
    void SetUp() override {
        db().execute("INSERT INTO ERROR (CodError, DescError) VALUES (?, ?)",
                     {QString("0008"), QString("Ingrese Apellidos y Nombres")});
    }

    std::unique_ptr<EntryDialog> open(int accion, Members key = {}) {
        auto dialog = make<EntryDialog>("frmFideicomiso", trustMembers(accion, std::move(key)));
        dialog->showModal();
        return dialog;
    }

    QStringList trusts(const QString& columns = "tipo_doc_fide, nro_doc_fide, tip_emp_fidu, "
                                                "des_razon_fidu, tipo_doc_ben, nro_doc_ben, "
                                                "cod_pat_fide, mto_saldo") {
        return rowsOf(db(), "TMPFMBWFIDEICO", columns, "rowid");
    }

    // The settlor's and beneficiary's controls by party.
    struct PartyControls {
        const char* type;
        const char* number;
        const char* choice;
        const char* business;
        const char* paternal;
        const char* description;
    };
    static constexpr PartyControls kParties[] = {
        {"cboDocumentoFide", "txtNumDocFide", "optDescFide", "TxtRazonFide", "txtApePatFide",
         "txtDescDocFide"},
        {"cboDocumentoBen", "txtNumDocBen", "optDescBen", "TxtRazonBen", "TxtApePatBen",
         "txtDescDocBen"},
    };
};

TEST_F(TrustEntry, OpensInRepeatEntryWithTheListsFilledAndNothingChosen) {
    auto d = open(0);
    EXPECT_EQ(d->caption(), "Inversión en Fideicomiso");
    EXPECT_EQ(d->helpContext(), 1056);
    const auto codes = [&](const char* combo) {
        QStringList out;
        for (const QString& item : d->combo(combo).items()) {
            out << vb::Trim(vb::Left(item, 2));
        }
        return out;
    };
    EXPECT_EQ(codes("cboDocumentoFide"), (QStringList{"06", "01", "02", "03", "04", "07"}));
    // The beneficiary's types never offer the consolidated "99".
    EXPECT_EQ(codes("cboDocumentoBen"), (QStringList{"06", "01", "02", "03", "04", "07", "00"}));
    EXPECT_EQ(codes("cboTipoFid"), (QStringList{"01", "02"}));
    EXPECT_EQ(codes("cboPatrimonio"), (QStringList{"01", "02", "03", "04", "05", "06", "99"}));
    for (const char* combo :
         {"cboDocumentoFide", "cboDocumentoBen", "cboTipoFid", "cboPatrimonio"}) {
        EXPECT_EQ(d->combo(combo).listIndex(), -1) << combo;
    }
    for (const PartyControls& p : kParties) {
        EXPECT_EQ(d->controls().option(p.choice).value(), 0) << p.choice;
        EXPECT_TRUE(d->controls().field(p.business).visible);
        EXPECT_FALSE(d->controls().field(p.paternal).visible);
    }
    // The groups stand top to bottom under their captions: the settlor, the
    // trustee company, the beneficiary, then the kind of assets beside the
    // balance; the name options sit before the names, a party's personal
    // names side by side under their captions; a document type's
    // description stands beside its list.
    QStringList rows;
    for (const details::DialogRow& row : d->layout().rows) {
        QStringList cells{row.control};
        cells += row.beside;
        for (const details::CellCaption& over : row.over) {
            cells << over.label + u'/' + QString::number(over.cells);
        }
        rows << cells.join(u' ');
    }
    EXPECT_EQ(rows,
              (QStringList{"fraFideicomitente", "cboDocumentoFide txtDescDocFide", "txtNumDocFide",
                           "optDescFide", "TxtRazonFide",
                           "txtApePatFide txtApeMatFide txtNombresFide lblApePatFide/1 "
                           "lblApeMatFide/1 lblNombresFide/1",
                           "fraEmpresaFiduciaria", "cboTipoFid", "txtDescTipoEmpFidu",
                           "txtRazonFidu", "fraBeneficiario", "cboDocumentoBen txtDescDocBen",
                           "txtNumDocBen", "optDescBen", "TxtRazonBen",
                           "TxtApePatBen txtApeMatBen txtNombresBen lblApePatBen/1 "
                           "lblApeMatBen/1 lblNombresBen/1",
                           "cboPatrimonio txtDescTipoPat txtSaldo fraPatrimonio/2 fraSaldo/1"}));
    EXPECT_FALSE(d->changed());
}

TEST_F(TrustEntry, TheDocumentTypeDecidesTheNameKindAndTheNumbersLength) {
    struct Case {
        const char* code;
        int length;
        int option;
        bool optionsOpen;
        bool businessShown;
        const char* name;
    };
    const Case cases[] = {
        {"06", 11, 0, true, true, "REG. UNICO DE CONTRIBUYENTES"},
        {"01", 8, 1, false, false, "DOC. NACIONAL DE IDENTIDAD"},
        {"07", 12, 1, false, false, "PASAPORTE"},
    };
    for (const PartyControls& p : kParties) {
        auto d = open(0);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(p.type) + " " + c.code);
            d->controls().field(p.number).text = "999";
            ASSERT_TRUE(chooseLeading(*d, p.type, c.code));
            EXPECT_EQ(d->fieldText(p.number), "");
            EXPECT_EQ(d->controls().field(p.number).maxLength, c.length);
            EXPECT_EQ(vb::Trim(d->fieldText(p.description)), c.name);
            const OptionPair& options = d->controls().option(p.choice);
            EXPECT_EQ(options.value(), c.option);
            EXPECT_EQ(options.enabled, std::vector<bool>(2, c.optionsOpen));
            EXPECT_EQ(d->controls().field(p.business).visible, c.businessShown);
            EXPECT_EQ(d->controls().field(p.paternal).visible, !c.businessShown);
            EXPECT_EQ(d->controls().takeFocusRequest(), p.number);
            EXPECT_TRUE(d->changed());
        }
        // A RUC holder may be named by personal names.
        chooseLeading(*d, p.type, "06");
        d->controls().option(p.choice).select(1);
        EXPECT_TRUE(d->controls().field(p.paternal).visible);
        EXPECT_EQ(d->controls().takeFocusRequest(), p.paternal);
    }
}

TEST_F(TrustEntry, ANumberTypedBeforeItsTypeIsRefused) {
    auto d = open(0);
    for (const PartyControls& p : kParties) {
        typeInto(*d, p.number, "1");
        EXPECT_EQ(d->fieldText(p.number), "");
        EXPECT_EQ(takeMessages(), QStringList{"Tipo de Documento Inválido"});
        EXPECT_EQ(d->controls().takeFocusRequest(), p.type);
    }
    // Digits only for a numeric type; letters upper-cased for another.
    chooseLeading(*d, "cboDocumentoFide", "01");
    typeInto(*d, "txtNumDocFide", "12a345");
    EXPECT_EQ(d->fieldText("txtNumDocFide"), "12345");
    chooseLeading(*d, "cboDocumentoBen", "07");
    typeInto(*d, "txtNumDocBen", "ab12");
    EXPECT_EQ(d->fieldText("txtNumDocBen"), "AB12");
}

TEST_F(TrustEntry, ChecksInOrderWithTheirMessageAndFocus) {
    using Edit = std::function<void(details::DetailDialog&)>;
    const auto clear = [](const char* field) {
        return [field](details::DetailDialog& d) { d.controls().setFieldText(field, "  "); };
    };
    const auto noItem = [](const char* combo) {
        return [combo](details::DetailDialog& d) { d.controls().combo(combo).setListIndex(-1); };
    };
    const auto number = [](const char* type, const char* field, const char* code,
                           const char* typed) {
        return [=](details::DetailDialog& d) {
            chooseLeading(d, type, code);
            typeInto(d, field, typed);
        };
    };
    const auto personal = [](const char* choice) {
        return [choice](details::DetailDialog& d) { d.controls().option(choice).select(1); };
    };
    struct Case {
        const char* what;
        Edit edit;
        const char* message;
        const char* focus;
    };
    const Case cases[] = {
        {"no settlor type", noItem("cboDocumentoFide"),
         "Seleccione el Tipo de Documento del Fideicomitente.", "cboDocumentoFide"},
        {"no settlor number", clear("txtNumDocFide"),
         "Ingrese el número de documento del Fideicomitente.", "txtNumDocFide"},
        {"a DNI of 7 digits", number("cboDocumentoFide", "txtNumDocFide", "01", "1234567"),
         "Número de Documento Inválido", "txtNumDocFide"},
        {"a RUC of 10 digits", number("cboDocumentoFide", "txtNumDocFide", "06", "2010004721"),
         "Número de Documento Inválido", "txtNumDocFide"},
        {"a RUC failing its check", number("cboDocumentoFide", "txtNumDocFide", "06", kBadRuc),
         "Número de RUC es Invalido", "txtNumDocFide"},
        {"no settlor business name", clear("TxtRazonFide"),
         "Ingrese Razón Social del Fideicomitente", "TxtRazonFide"},
        {"no settlor names", personal("optDescFide"),
         "Ingrese Apellidos y Nombres del Fideicomitente", "txtApePatFide"},
        {"no trustee type", noItem("cboTipoFid"), "Seleccione el Tipo de Empresa Fiduciaria.",
         "cboTipoFid"},
        {"no trustee name", clear("txtRazonFidu"),
         "Ingrese la razón social de la empresa Fiduciaria.", "txtRazonFidu"},
        {"no beneficiary type", noItem("cboDocumentoBen"),
         "Seleccione el Tipo de Documento del Beneficiario.", "cboDocumentoBen"},
        {"no beneficiary number", clear("txtNumDocBen"),
         "Ingrese el número de documento del Beneficiario.", "txtNumDocBen"},
        {"a beneficiary DNI of 7", number("cboDocumentoBen", "txtNumDocBen", "01", "1234567"),
         "Número de Documento Inválido", "txtNumDocBen"},
        {"a beneficiary RUC failing", number("cboDocumentoBen", "txtNumDocBen", "06", kBadRuc),
         "Número de RUC es Invalido", "txtNumDocBen"},
        {"no beneficiary business name",
         [](details::DetailDialog& d) {
             chooseLeading(d, "cboDocumentoBen", "06");
             typeInto(d, "txtNumDocBen", kCompany);
         },
         "Ingrese Razón Social del Beneficiario.", "TxtRazonBen"},
        {"no beneficiary given names", clear("txtNombresBen"),
         "Ingrese Apellidos y Nombres del Beneficiario", "TxtApePatBen"},
        {"no beneficiary surname", clear("TxtApePatBen"),
         "Ingrese Apellidos y Nombres del Beneficiario", "TxtApePatBen"},
        {"no asset type", noItem("cboPatrimonio"),
         "Seleccione el Tipo de Patrimonio Fideicometido.", "cboPatrimonio"},
        {"no balance", clear("txtSaldo"), "Debe registrar el Saldo .", "txtSaldo"},
        {"a balance of 0",
         [](details::DetailDialog& d) { d.controls().setFieldText("txtSaldo", "000"); },
         "El Saldo debe ser mayor a 0.", "txtSaldo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = open(0);
        typeTrust(*d);
        c.edit(*d);
        takeMessages();
        d->controls().takeFocusRequest();
        click(*d, "cmdAccion_0");
        EXPECT_EQ(takeMessages(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(d->controls().takeFocusRequest(), c.focus);
        EXPECT_EQ(trusts(), QStringList());
    }
}

TEST_F(TrustEntry, WithoutTheErrorRowTheNamesMessageIsTheSuffixAlone) {
    db().execute("DELETE FROM ERROR");
    auto d = open(0);
    typeTrust(*d);
    d->controls().setFieldText("txtNombresBen", "");
    click(*d, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList{" del Beneficiario"});
}

TEST_F(TrustEntry, TheRowWrittenNamesEachPartyByItsChosenKind) {
    auto d = open(0);
    typeTrust(*d);
    d->controls().setFieldText("txtApeMatBen", ""); // the maternal surname may be empty
    click(*d, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_EQ(trusts("TIP_DOC_D, Doc_id_d, periodo, Formulario, Semana, tipo_doc_fide, "
                     "tipo_des_fide, des_nom_razon_fide, des_razon_fide, des_apellido_p_fide, "
                     "tipo_doc_ben, tipo_des_ben, des_nom_razon_ben, des_razon_ben, "
                     "des_apellido_p_ben, des_apellido_m_ben, des_nombres_ben, mto_saldo, cNumero"),
              QStringList{"6|20100066603|2006|0QZN|0|6|0|EMPRESA UNO|EMPRESA UNO|<null>|1|1|"
                          "PEREZ , JUAN|<null>|PEREZ||JUAN|1500|000000"});

    // Twenty characters in each part: the composed name is cut to 60.
    typeTrust(*d, "02");
    for (const char* part : {"TxtApePatBen", "txtApeMatBen", "txtNombresBen"}) {
        d->controls().setFieldText(part, "");
        typeInto(*d, part, QString(25, u'A'));
    }
    click(*d, "cmdAccion_0");
    EXPECT_EQ(trusts("des_nom_razon_ben").last(),
              QString(20, u'A') + " " + QString(20, u'A') + ", " + QString(17, u'A'));
}

TEST_F(TrustEntry, TheDuplicateTestComparesTheSevenKeyColumns) {
    using Edit = std::function<void(details::DetailDialog&)>;
    const auto retype = [](const char* field, const char* text) {
        return [=](details::DetailDialog& d) {
            d.controls().setFieldText(field, "");
            typeInto(d, field, text);
        };
    };
    struct Case {
        const char* what;
        Edit edit;
        bool newRow;
    };
    const Case cases[] = {
        {"the same trust", [](details::DetailDialog&) {}, false},
        {"another settlor number", retype("txtNumDocFide", "20100070970"), true},
        {"another settlor type",
         [](details::DetailDialog& d) {
             chooseLeading(d, "cboDocumentoFide", "01");
             typeInto(d, "txtNumDocFide", kDni);
             typeInto(d, "txtApePatFide", "RAMOS");
             typeInto(d, "txtNombresFide", "ANA");
         },
         true},
        {"another trustee type",
         [](details::DetailDialog& d) { chooseLeading(d, "cboTipoFid", "02"); }, true},
        {"another trustee name", retype("txtRazonFidu", "OTRA FIDUCIARIA"), true},
        {"another beneficiary type",
         [](details::DetailDialog& d) {
             chooseLeading(d, "cboDocumentoBen", "07");
             typeInto(d, "txtNumDocBen", kDni);
             typeInto(d, "TxtApePatBen", "PEREZ");
             typeInto(d, "txtNombresBen", "JUAN");
         },
         true},
        {"another beneficiary number", retype("txtNumDocBen", "87654321"), true},
        {"another asset type",
         [](details::DetailDialog& d) { chooseLeading(d, "cboPatrimonio", "99"); }, true},
        {"other names and balance",
         [=](details::DetailDialog& d) {
             retype("TxtRazonFide", "OTRO NOMBRE")(d);
             retype("txtNombresBen", "PEDRO")(d);
             retype("txtSaldo", "99")(d);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db().execute("DELETE FROM TMPFMBWFIDEICO");
        auto d = open(0);
        typeTrust(*d);
        click(*d, "cmdAccion_0");
        typeTrust(*d);
        c.edit(*d);
        takeMessages();
        click(*d, "cmdAccion_0");
        EXPECT_EQ(trusts().size(), c.newRow ? 2 : 1);
        EXPECT_EQ(takeMessages(),
                  c.newRow ? QStringList() : QStringList{"Ya se registró el dato."});
        EXPECT_FALSE(d->closeRequested());
    }
}

TEST_F(TrustEntry, RepeatEntryClearsTheFieldsButKeepsTheNameKinds) {
    auto d = open(0);
    typeTrust(*d);
    click(*d, "cmdAccion_0");
    EXPECT_EQ(d->controls().takeFocusRequest(), "cboDocumentoFide");
    for (const char* field :
         {"txtNumDocFide", "TxtRazonFide", "txtRazonFidu", "txtDescDocFide", "txtDescTipoEmpFidu",
          "TxtApePatBen", "txtNombresBen", "txtSaldo", "txtDescTipoPat"}) {
        EXPECT_EQ(d->fieldText(field), "") << field;
    }
    // The beneficiary stays named by personal names until a type is chosen again.
    EXPECT_EQ(d->controls().option("optDescBen").value(), 1);
    EXPECT_TRUE(d->controls().field("TxtApePatBen").visible);
    EXPECT_FALSE(d->controls().option("optDescBen").enabled[0]);
    chooseLeading(*d, "cboDocumentoBen", "06");
    EXPECT_EQ(d->controls().option("optDescBen").value(), 0);
    EXPECT_TRUE(d->controls().field("TxtRazonBen").visible);
}

TEST_F(TrustEntry, ModifyLoadsTheRowLocksTheSevenKeysAndKeepsTheOtherNameKind) {
    auto first = open(0);
    typeTrust(*first);
    click(*first, "cmdAccion_0");

    auto d = open(1, typedTrustKey());
    EXPECT_EQ(vb::Left(d->combo("cboDocumentoFide").text(), 2), "06");
    EXPECT_EQ(d->fieldText("txtNumDocFide"), kCompany);
    EXPECT_EQ(d->fieldText("TxtRazonFide"), "EMPRESA UNO");
    EXPECT_EQ(vb::Left(d->combo("cboTipoFid").text(), 2), "01");
    EXPECT_EQ(d->fieldText("txtRazonFidu"), "FIDUCIARIA SA");
    EXPECT_EQ(d->controls().option("optDescBen").value(), 1);
    EXPECT_EQ(d->fieldText("TxtApePatBen"), "PEREZ");
    EXPECT_EQ(d->fieldText("txtApeMatBen"), "DIAZ");
    EXPECT_EQ(d->fieldText("txtNumDocBen"), kDni);
    EXPECT_EQ(vb::Left(d->combo("cboPatrimonio").text(), 2), "01");
    EXPECT_EQ(d->fieldText("txtSaldo"), "1500");
    for (const char* combo :
         {"cboDocumentoFide", "cboTipoFid", "cboDocumentoBen", "cboPatrimonio"}) {
        EXPECT_FALSE(d->combo(combo).enabled) << combo;
    }
    for (const char* field : {"txtNumDocFide", "txtRazonFidu", "txtNumDocBen"}) {
        EXPECT_FALSE(d->controls().field(field).enabled) << field;
    }
    EXPECT_TRUE(d->controls().field("TxtRazonFide").enabled);
    EXPECT_FALSE(d->changed());

    // The settlor switched to personal names: the business name stays as it was.
    d->controls().option("optDescFide").select(1);
    typeInto(*d, "txtApePatFide", "GOMEZ");
    typeInto(*d, "txtNombresFide", "LUIS");
    click(*d, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_TRUE(d->closeRequested());
    EXPECT_EQ(trusts("tipo_des_fide, des_nom_razon_fide, des_razon_fide, des_apellido_p_fide, "
                     "des_apellido_m_fide, des_nombres_fide"),
              QStringList{"1|GOMEZ , LUIS|EMPRESA UNO|GOMEZ||LUIS"});
}

TEST_F(TrustEntry, ItsDispatcherKeyOpensTheTrustWithTheSevenKeyPartsInOrder) {
    auto first = open(0);
    typeTrust(*first);
    click(*first, "cmdAccion_0");

    QString loaded;
    scripts.push_back([&](details::DetailDialog& d) {
        loaded = d.controls().field("txtRazonFidu").text + u'|' +
                 d.controls().field("txtNumDocBen").text + u'|' +
                 d.controls().field("txtSaldo").text;
        click(d, "cmdAccion_1");
    });
    const QVariantList key{"06", kCompany, "01", "FIDUCIARIA SA", "01", kDni, "01"};
    const QVariant result = fAbreFormulario(kDeclarant, 1, "frmFideicomiso", "", "", false, "", key,
                                            app.services.util, app.services.forms);
    EXPECT_EQ(opened, 1u);
    EXPECT_EQ(loaded, QString("FIDUCIARIA SA|%1|1500").arg(kDni));
    EXPECT_EQ(result, QVariant(QString()));
}

TEST_F(TrustEntry, ASingleEntrySkipsTheDuplicateTestUpdatesAnExistingKeyAndCloses) {
    auto first = open(0);
    typeTrust(*first);
    click(*first, "cmdAccion_0");

    // The same key: the row is updated, no refusal.
    auto d = open(2);
    typeTrust(*d);
    d->controls().setFieldText("txtSaldo", "900");
    click(*d, "cmdAccion_0");
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_TRUE(d->closeRequested());
    EXPECT_EQ(trusts("mto_saldo"), QStringList{"900"});

    // Another key: inserted; leave, Yes saves the same way.
    auto other = open(7);
    typeTrust(*other, "99");
    app.messages.script({Answer::Yes});
    click(*other, "cmdAccion_1");
    EXPECT_EQ(takeMessages().size(), 1); // the question alone
    EXPECT_TRUE(other->closeRequested());
    EXPECT_EQ(trusts("cod_pat_fide").size(), 2);
}

TEST_F(TrustEntry, LeaveAsksOnlyAfterAnEditThatCounts) {
    struct Case {
        const char* field;
        const char* typed;
        bool asks;
    };
    const Case cases[] = {
        {"TxtApePatBen", "X", false}, {"txtNombresFide", "X", false}, {"TxtRazonFide", "X", true},
        {"txtRazonFidu", "X", true},  {"txtSaldo", "1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        auto d = open(0);
        typeInto(*d, c.field, c.typed);
        app.messages.script({Answer::Cancel});
        click(*d, "cmdAccion_1");
        EXPECT_EQ(d->closeRequested(), !c.asks);
        EXPECT_EQ(takeMessages().size(), c.asks ? 1 : 0);
    }
    // A number typed after its type asks too.
    auto d = open(0);
    chooseLeading(*d, "cboDocumentoFide", "01");
    typeInto(*d, "txtNumDocFide", "1");
    app.messages.script({Answer::Cancel});
    click(*d, "cmdAccion_1");
    EXPECT_FALSE(d->closeRequested());
}

TEST_F(TrustEntry, NamesLoseTheirOuterBlanksWhenLeft) {
    auto d = open(0);
    typeInto(*d, "TxtRazonFide", " EMPRESA ");
    d->controls().raise("TxtRazonFide", ControlEvent::LostFocus);
    EXPECT_EQ(d->fieldText("TxtRazonFide"), "EMPRESA");
}

// ---------------------------------------------------------------------------
// The extraordinary-loss entry

class LossEntry : public DetailsFixture {
protected:
    std::unique_ptr<EntryDialog> open(int accion = 1, const QString& number = "") {
        auto dialog = make<EntryDialog>("frmPerdidasExtraord", lossMembers(accion, number));
        dialog->showModal();
        return dialog;
    }

    QStringList losses(const QString& columns) {
        return rowsOf(db(), "TMPFMBWPEREXTRA", columns, "num_corr_perd");
    }

    void storeLoss(int number) {
        db().execute("INSERT INTO TMPFMBWPEREXTRA (tip_doc_d, doc_id_d, periodo, formulario, "
                     "num_corr_perd, cnumero) VALUES (6, ?, '2006', '0QZN', ?, '000000')",
                     {QString(kDeclarant), number});
    }

    static OptionPair& question(EntryDialog& d, const char* name) {
        return d.controls().option(name);
    }
    static bool provenOpen(EntryDialog& d) {
        const OptionPair& proven = question(d, "OptPerdidaExtraorHecho");
        return proven.enabled[0] && proven.enabled[1] && d.controls().field("Label1_80").enabled;
    }
    static bool courtOpen(EntryDialog& d) {
        return d.controls().field("mkeFecResolJudic").enabled &&
               d.combo("cboIdentifJuzgado").enabled;
    }
};

TEST_F(LossEntry, NewLossesTakeTheGreatestNumberPlusOne) {
    auto d = open();
    typeLoss(*d);
    click(*d, "CmdGrabar");
    EXPECT_EQ(losses("num_corr_perd"), QStringList{"1"});

    db().execute("DELETE FROM TMPFMBWPEREXTRA");
    for (int n : {1, 2, 4}) {
        storeLoss(n);
    }
    typeLoss(*d);
    click(*d, "CmdGrabar");
    EXPECT_EQ(losses("num_corr_perd"), (QStringList{"1", "2", "4", "5"}));
}

TEST_F(LossEntry, TheQuestionChainOpensAndClosesTheCourtFields) {
    auto d = open();
    EXPECT_EQ(d->caption(), "Detalle de Pérdidas Extraordinarias");
    EXPECT_EQ(d->helpContext(), 1052);
    EXPECT_FALSE(provenOpen(*d));
    EXPECT_FALSE(courtOpen(*d));
    EXPECT_EQ(d->controls().field("mkeFecResolJudic").color, BoxColor::Grey);
    EXPECT_EQ(d->combo("cboIdentifJuzgado").items().first(), QString(75, u' '));

    question(*d, "OptPerdExtraorHInutil").select(0); // action not useless
    EXPECT_TRUE(d->changed());
    EXPECT_TRUE(provenOpen(*d));
    EXPECT_FALSE(courtOpen(*d));

    question(*d, "OptPerdidaExtraorHecho").select(1); // proven
    EXPECT_TRUE(courtOpen(*d));
    EXPECT_EQ(d->controls().field("mkeFecResolJudic").color, BoxColor::White);
    typeDate(*d, "mkeFecResolJudic", "10102006");
    ASSERT_TRUE(chooseCode(*d, "cboIdentifJuzgado", "2"));

    question(*d, "OptPerdExtraorHInutil").select(1); // useless after all
    EXPECT_FALSE(provenOpen(*d));
    EXPECT_FALSE(courtOpen(*d));
    EXPECT_EQ(question(*d, "OptPerdidaExtraorHecho").value(), -1);
    EXPECT_EQ(d->fieldText("mkeFecResolJudic"), "__/__/____");
    EXPECT_EQ(d->combo("cboIdentifJuzgado").listIndex(), -1);

    // Not proven: no day, no court, the question stays open.
    question(*d, "OptPerdExtraorHInutil").select(0);
    question(*d, "OptPerdidaExtraorHecho").select(1);
    typeDate(*d, "mkeFecResolJudic", "10102006");
    question(*d, "OptPerdidaExtraorHecho").select(0);
    EXPECT_TRUE(question(*d, "OptPerdidaExtraorHecho").enabled[1]);
    EXPECT_FALSE(courtOpen(*d));
    EXPECT_EQ(d->fieldText("mkeFecResolJudic"), "__/__/____");
}

TEST_F(LossEntry, TheInsuranceAnswerAndTheDatesLeaveTheChangedFlag) {
    auto d = open();
    typeDate(*d, "mkePerdidaExtraord", "15062006");
    question(*d, "OptPerdidaExtraorIndem").select(1);
    EXPECT_FALSE(d->changed());
    click(*d, "CmdCancelar");
    EXPECT_TRUE(d->closeRequested());
    EXPECT_EQ(takeMessages(), QStringList());
}

TEST_F(LossEntry, ChecksInOrderWithTheirMessageAndFocus) {
    using Edit = std::function<void(EntryDialog&)>;
    const auto lossDate = [](const char* text) {
        return [text](EntryDialog& d) { d.controls().setFieldText("mkePerdidaExtraord", text); };
    };
    const auto inquiry = [](const char* resolution, const char* court) {
        return [=](EntryDialog& d) {
            question(d, "OptPerdExtraorHInutil").select(0);
            question(d, "OptPerdidaExtraorHecho").select(1);
            d.controls().setFieldText("mkeFecResolJudic", resolution);
            chooseCode(d, "cboIdentifJuzgado", court);
        };
    };
    const auto amounts = [](const char* first, const char* second) {
        return [=](EntryDialog& d) {
            d.controls().setFieldText("TxtValor_0", first);
            d.controls().setFieldText("TxtValor_1", second);
        };
    };
    const char* invalidLoss = "La Fecha de pérdida extraordinaria registrada no es Válida.";
    const char* invalidResolution = "La fecha de resolución judicial no es válida.";
    struct Case {
        const char* what;
        Edit edit;
        const char* message; // "" passes
        const char* focus;
    };
    const Case cases[] = {
        {"no loss date", lossDate("__/__/____"),
         "Registre correctamente la fecha de pérdida extraordinaria.", "mkePerdidaExtraord"},
        {"a loss date typed in part", lossDate("12/__/2006"),
         "Registre correctamente la fecha de pérdida extraordinaria.", "mkePerdidaExtraord"},
        {"an impossible loss date", lossDate("31/02/2006"), invalidLoss, "mkePerdidaExtraord"},
        {"a loss date before the period", lossDate("31/12/2005"), invalidLoss,
         "mkePerdidaExtraord"},
        {"a loss date after the period", lossDate("01/01/2007"), invalidLoss, "mkePerdidaExtraord"},
        {"the last day of the period", lossDate("31/12/2006"), "", ""},
        {"no insurance answer",
         [](EntryDialog& d) { question(d, "OptPerdidaExtraorIndem").clear(); },
         "Debe seleccionar si la Pérdida está cubierta por indemnizaciones o seguros.", ""},
        {"no useless-action answer",
         [](EntryDialog& d) { question(d, "OptPerdExtraorHInutil").clear(); },
         "Debe seleccionar si es un hecho delictuoso inútil de ejercitar acción judicial.", ""},
        {"no proven answer", [](EntryDialog& d) { question(d, "OptPerdExtraorHInutil").select(0); },
         "Debe seleccionar si el hecho delictuoso ha sido probado judicialmente.", ""},
        {"not proven",
         [](EntryDialog& d) {
             question(d, "OptPerdExtraorHInutil").select(0);
             question(d, "OptPerdidaExtraorHecho").select(0);
         },
         "", ""},
        {"a resolution day typed in part", inquiry("10/__/2006", "1"), invalidResolution,
         "mkeFecResolJudic"},
        {"an impossible resolution day", inquiry("30/02/2006", "1"), invalidResolution,
         "mkeFecResolJudic"},
        {"no resolution day", inquiry("__/__/____", "1"), invalidResolution, "mkeFecResolJudic"},
        {"a resolution day before the period", inquiry("31/12/2005", "1"), invalidResolution,
         "mkeFecResolJudic"},
        {"a resolution day after today", inquiry("16/03/2007", "1"), invalidResolution,
         "mkeFecResolJudic"},
        {"a resolution day of today", inquiry("15/03/2007", "4"), "", ""},
        {"the blank court", inquiry("10/10/2006", ""),
         "Debe seleccionar la identificación del juzgado.", "cboIdentifJuzgado"},
        {"no amount", amounts(" ", ""), "Registre uno de los dos importes.", "TxtValor_0"},
        {"both amounts", amounts("10", "20"), "Registre solo uno de los dos importes.",
         "TxtValor_0"},
        {"amount 0 of 0", amounts("000", ""), "El importe debe ser mayor a 0 .", "TxtValor_0"},
        {"amount 1 of 0", amounts("", "0"), "El importe debe ser mayor a 0 .", "TxtValor_1"},
        {"amount 1 alone", amounts("", "35"), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db().execute("DELETE FROM TMPFMBWPEREXTRA");
        auto d = open();
        typeLoss(*d);
        c.edit(*d);
        takeMessages(); // an impossible date typed whole is told at once
        d->controls().takeFocusRequest();
        click(*d, "CmdGrabar");
        const bool passes = QString(c.message).isEmpty();
        EXPECT_EQ(takeMessages(),
                  passes ? QStringList() : QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(d->controls().takeFocusRequest(), passes ? "mkePerdidaExtraord" : c.focus);
        EXPECT_EQ(losses("num_corr_perd").size(), passes ? 1 : 0);
    }
}

TEST_F(LossEntry, TheRowKeepsTheAnswersTheEmptyTextsAndOneAmount) {
    struct Case {
        const char* what;
        std::function<void(EntryDialog&)> answer;
        const char* row;
    };
    const Case cases[] = {
        {"action useless", [](EntryDialog&) {}, "2006-06-15|0|1||<null>||1500|"},
        {"not proven",
         [](EntryDialog& d) {
             question(d, "OptPerdExtraorHInutil").select(0);
             question(d, "OptPerdidaExtraorHecho").select(0);
         },
         "2006-06-15|0|0|0|<null>||1500|"},
        {"proven",
         [](EntryDialog& d) {
             question(d, "OptPerdidaExtraorIndem").select(1);
             question(d, "OptPerdExtraorHInutil").select(0);
             question(d, "OptPerdidaExtraorHecho").select(1);
             typeDate(d, "mkeFecResolJudic", "10102006");
             chooseCode(d, "cboIdentifJuzgado", "3");
             d.controls().setFieldText("TxtValor_0", "");
             typeInto(d, "TxtValor_1", "0012");
         },
         "2006-06-15|1|0|1|2006-10-10|3||12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db().execute("DELETE FROM TMPFMBWPEREXTRA");
        auto d = open();
        typeLoss(*d);
        c.answer(*d);
        click(*d, "CmdGrabar");
        EXPECT_EQ(takeMessages(), QStringList());
        EXPECT_EQ(losses("fec_perd_extra, ind_perd_cub, ind_hech_inut, ind_hech_delic, "
                         "fec_res_judic, ind_ident_juz, mto_caso_fort, mto_del_comet"),
                  QStringList{c.row});
    }
}

TEST_F(LossEntry, ModifyShowsTheLossUpdatesItByItsNumberAndCloses) {
    auto first = open();
    typeLoss(*first);
    question(*first, "OptPerdExtraorHInutil").select(0);
    question(*first, "OptPerdidaExtraorHecho").select(1);
    typeDate(*first, "mkeFecResolJudic", "10102006");
    chooseCode(*first, "cboIdentifJuzgado", "3");
    click(*first, "CmdGrabar");
    typeLoss(*first);
    click(*first, "CmdGrabar");
    ASSERT_EQ(losses("num_corr_perd"), (QStringList{"1", "2"}));

    auto d = open(2, "1");
    EXPECT_EQ(d->fieldText("mkePerdidaExtraord"), "15/06/2006");
    EXPECT_EQ(question(*d, "OptPerdidaExtraorIndem").value(), 0);
    EXPECT_EQ(question(*d, "OptPerdExtraorHInutil").value(), 0);
    EXPECT_EQ(question(*d, "OptPerdidaExtraorHecho").value(), 1);
    EXPECT_EQ(d->fieldText("mkeFecResolJudic"), "10/10/2006");
    EXPECT_EQ(vb::Trim(vb::Right(d->combo("cboIdentifJuzgado").text(), 10)), "3");
    EXPECT_TRUE(courtOpen(*d));
    EXPECT_EQ(d->fieldText("TxtValor_0"), "1500");
    EXPECT_TRUE(d->changed()) << "the answers shown count as a change";

    question(*d, "OptPerdExtraorHInutil").select(1);
    click(*d, "CmdGrabar");
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_TRUE(d->closeRequested());
    EXPECT_EQ(losses("num_corr_perd, ind_hech_inut, ind_hech_delic, fec_res_judic, ind_ident_juz"),
              (QStringList{"1|1||<null>|", "2|1||<null>|"}));
}

} // namespace
} // namespace kvr::test
