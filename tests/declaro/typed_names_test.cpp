// The names of the entry dialogs keep the Spanish letters a person types, in
// the windows the return form opens through the dispatcher: lower-case ñ and
// accented vowels show as their capitals, whether the keyboard sends each as
// a key of its own or composes it from a dead key and a letter (the input
// method then hands the field the composed letter instead of a key). The
// return form's number boxes refuse them both ways.
#include "demo_windows.h"
#include "entry_dialogs.h"
#include "form_dispatcher.h"
#include "installation.h"
#include "query_rows.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace kvr;
using test::settle;

namespace {

// A lower-case letter as the X keyboard reports it: its key and its text.
struct Letter {
    Qt::Key key;
    QString text;
};

const std::vector<Letter>& lowerCaseLetters() {
    static const std::vector<Letter> letters{
        {Qt::Key_Ntilde, QStringLiteral("ñ")},     {Qt::Key_Aacute, QStringLiteral("á")},
        {Qt::Key_Eacute, QStringLiteral("é")},     {Qt::Key_Iacute, QStringLiteral("í")},
        {Qt::Key_Oacute, QStringLiteral("ó")},     {Qt::Key_Uacute, QStringLiteral("ú")},
        {Qt::Key_Udiaeresis, QStringLiteral("ü")},
    };
    return letters;
}

// Each letter pressed as a key of its own.
void typeKeys(QWidget& field) {
    for (const Letter& letter : lowerCaseLetters()) {
        QTest::sendKeyEvent(QTest::Click, &field, letter.key, letter.text, Qt::NoModifier);
    }
}

// Each letter composed from a dead key: the input method commits it to the field.
void typeComposed(QWidget& field) {
    for (const Letter& letter : lowerCaseLetters()) {
        QInputMethodEvent commit;
        commit.setCommitString(letter.text);
        QApplication::sendEvent(&field, &commit);
    }
}

// A name field of an entry dialog, opened through the dispatcher's key in
// New mode; `option` is the option button that shows it ("" when shown as
// the dialog opens).
struct NameField {
    const char* key;
    int mode;
    const char* field;
    const char* option;
};

const std::vector<NameField>& nameFields() {
    static const std::vector<NameField> fields{
        {"frmOperacFinancieras", 1, "txtDesNomRazon", ""},
        {"frmDetVehiculos", 1, "txtMarca", ""},
        {"frmDetalleMermas", 1, "txtDesNomRazon", ""},
        {"frmDetalleAlquileres", 1, "txtNombresAlquiler", ""},
        {"frmDetalleDesmedros", 1, "txtNombres", ""},
        {"frmDetalleDesmedros", 1, "txtJuzgado", ""},
        {"frmDetalleRegalias", 1, "txtNomBeneficiario", ""},
        {"frmDetInverAmazoniaIng", 1, "TxtRazon", ""},
        {"frmRetDistribucionUtil", 1, "TxtRazon", "optDesc_0"},
        {"frmRetDistribucionUtil", 1, "TxtApePat", "optDesc_1"},
        {"frmRetDistribucionUtil", 1, "txtApeMat", "optDesc_1"},
        {"frmRetDistribucionUtil", 1, "txtNombre1", "optDesc_1"},
        {"frasiscasillasefing", 1, "TxtRazon", "optDesc_0"},
        {"frasiscasillasefing", 1, "TxtApePat", "optDesc_1"},
        {"frasiscasillasefing", 1, "txtApeMat", "optDesc_1"},
        {"frasiscasillasefing", 1, "txtNombre1", "optDesc_1"},
        {"frmDetalleDonaciones", 1, "txtNombres", ""},
        {"frmDetEmpresasReorg", 1, "TxtRazon", ""},
        {"frmFideicomiso", 0, "TxtRazonFide", "optDescFide_0"},
        {"frmFideicomiso", 0, "txtApePatFide", "optDescFide_1"},
        {"frmFideicomiso", 0, "txtApeMatFide", "optDescFide_1"},
        {"frmFideicomiso", 0, "txtNombresFide", "optDescFide_1"},
        {"frmFideicomiso", 0, "txtRazonFidu", ""},
        {"frmFideicomiso", 0, "TxtRazonBen", "optDescBen_0"},
        {"frmFideicomiso", 0, "TxtApePatBen", "optDescBen_1"},
        {"frmFideicomiso", 0, "txtApeMatBen", "optDescBen_1"},
        {"frmFideicomiso", 0, "txtNombresBen", "optDescBen_1"},
    };
    return fields;
}

// The dialog a dispatcher's key opens.
QString dialogOf(const QString& key) {
    for (const DispatchRow& row : dispatcherRows()) {
        if (row.key == key) {
            return row.dialog;
        }
    }
    return {};
}

class TypedNames : public test::DemoWindows {
protected:
    // Opens the dialog of the field's key as the return form does, with no
    // row to modify, and runs `visit` on it.
    void withDialog(const NameField& c, const std::function<void(QWidget& window)>& visit) {
        DemoWindows::withDialog(QString::fromLatin1(c.key), c.mode, visit);
    }
};

// Every name field of the entry dialogs is in the table.
TEST_F(TypedNames, TheTableHoldsEveryNameField) {
    QStringList declared;
    for (const details::EntryDecl* decl : details::entryDecls()) {
        for (const details::FieldDecl& field : decl->fields) {
            if (field.kind == details::FieldKind::Name) {
                declared << decl->dialog + u' ' + field.name;
            }
        }
    }
    QStringList tabled;
    for (const NameField& c : nameFields()) {
        tabled << dialogOf(QString::fromLatin1(c.key)) + u' ' + QString::fromLatin1(c.field);
    }
    declared.sort();
    tabled.sort();
    EXPECT_EQ(tabled, declared);
}

TEST_F(TypedNames, EveryNameFieldShowsTheCapitalsOfTheLettersTyped) {
    const QString capitals = QStringLiteral("ÑÁÉÍÓÚÜ");
    withReturnForm([&](QWidget&) {
        for (const NameField& c : nameFields()) {
            const std::string name = std::string(c.key) + " " + c.field;
            withDialog(c, [&](QWidget& window) {
                if (*c.option) {
                    auto* option = window.findChild<QRadioButton*>(QString::fromLatin1(c.option));
                    ASSERT_NE(option, nullptr) << name;
                    QTest::mouseClick(option, Qt::LeftButton);
                    settle();
                }
                auto* field = window.findChild<QLineEdit*>(QString::fromLatin1(c.field));
                ASSERT_NE(field, nullptr) << name;
                ASSERT_TRUE(field->isVisible() && field->isEnabled()) << name;
                QTest::mouseClick(field, Qt::LeftButton);
                settle();
                ASSERT_EQ(QApplication::focusWidget(), field) << name;

                typeKeys(*field);
                settle();
                EXPECT_EQ(field->text(), capitals) << name << ": keys";

                QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier); // select all
                typeComposed(*field);
                settle();
                EXPECT_EQ(field->text(), capitals) << name << ": composed";

                // Left with Tab, the field keeps what the dialog holds.
                QTest::keyClick(field, Qt::Key_Tab);
                settle();
                EXPECT_EQ(field->text(), capitals) << name << ": left";
            });
        }
    });
}

// A new retention typed and saved in its window: the surnames and names,
// typed as keys and composed, are stored as their capitals.
TEST_F(TypedNames, TheRetentionStoresTheCapitalsTyped) {
    const NameField retention{"frmRetDistribucionUtil", 1, "TxtApePat", ""};
    QStringList messages;
    withReturnForm([&](QWidget&) {
        withDialog(retention, [&](QWidget& window) {
            const auto field = [&](const char* name) {
                auto* widget = window.findChild<QWidget*>(QString::fromLatin1(name));
                EXPECT_NE(widget, nullptr) << name;
                if (widget) {
                    QTest::mouseClick(widget, Qt::LeftButton);
                    settle();
                }
                return widget;
            };
            // The document type with the keyboard: the list opens on it.
            auto* types = window.findChild<QComboBox*>(QStringLiteral("cboDocumento"));
            ASSERT_NE(types, nullptr);
            for (int i = 0; i < 20 && !types->currentText().startsWith(u"01"); ++i) {
                QTest::keyClick(types, Qt::Key_Down);
                settle();
            }
            ASSERT_TRUE(types->currentText().startsWith(u"01"))
                << types->currentText().toStdString();
            QTest::keyClicks(field("txtNumDoc"), QStringLiteral("12345678"));
            typeKeys(*field("TxtApePat"));
            typeComposed(*field("txtApeMat"));
            QWidget* names = field("txtNombre1");
            QTest::keyClicks(names, QStringLiteral("pi"));
            QTest::sendKeyEvent(QTest::Click, names, Qt::Key_Aacute, QStringLiteral("á"),
                                Qt::NoModifier);
            QTest::keyClicks(field("mkeFecDistrib"), QStringLiteral("10052006"));
            QTest::keyClicks(field("txtBaseImponible"), QStringLiteral("1000"));
            QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("cmdAccion_0")),
                              Qt::LeftButton);
            settle();
        });
    });
    for (const MessageBox& box : app.messages.shown()) {
        messages << box.text;
    }
    EXPECT_EQ(messages, QStringList());
    EXPECT_EQ(test::queryRows(session.db(),
                              "SELECT des_apellido_p, des_apellido_m, des_nombres, des_nom_razon "
                              "FROM TMPFQZNREDUIT WHERE nro_doc = '12345678'"),
              QStringList{"ÑÁÉÍÓÚÜ|ÑÁÉÍÓÚÜ|PIÁ|ÑÁÉÍÓÚÜ ÑÁÉÍÓÚÜ, PIÁ"});
    // The installation is shared by the suite's tests.
    session.db().execute(QStringLiteral("DELETE FROM TMPFQZNREDUIT WHERE nro_doc = '12345678'"));
}

// The return form's number boxes take neither the keys nor the composed
// letters: those of its second page, clicked to the front.
TEST_F(TypedNames, TheReturnFormsNumberBoxesRefuseThem) {
    withReturnForm([&](QWidget& form) {
        auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
        ASSERT_NE(tabs, nullptr);
        QTabBar& bar = *tabs->tabBar();
        QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(1).center());
        settle();
        ASSERT_EQ(tabs->currentIndex(), 1);
        int typed = 0;
        for (QLineEdit* box : form.findChildren<QLineEdit*>()) {
            if (!box->objectName().startsWith(QLatin1String("TxtValor_")) || !box->isVisible() ||
                !box->isEnabled() || box->isReadOnly()) {
                continue;
            }
            QTest::mouseClick(box, Qt::LeftButton);
            settle();
            const QString before = box->text();
            typeKeys(*box);
            typeComposed(*box);
            settle();
            EXPECT_EQ(box->text(), before) << box->objectName().toStdString();
            ++typed;
        }
        EXPECT_GT(typed, 0);
    });
}

} // namespace
