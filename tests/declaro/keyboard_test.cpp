// The keys of the entry dialogs and the return form, pressed as a person
// presses them in the windows declaro opens over the demo installation:
// Enter on the non-domiciled beneficiary's country moves on; Escape leaves
// an entry from any field as its Salir does; an option group is one Tab
// stop; a letter the name fields' filter keeps only as ASCII keeps its base
// letter; Enter does nothing in the record editors' dates and lists; box
// 301's entry opened to modify starts on a field the user can change.
#include "demo_return.h"
#include "demo_windows.h"
#include "entry_dialogs.h"
#include "form_dispatcher.h"
#include "grid_clicks.h"
#include "query_rows.h"
#include "window_focus.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace kvr;
using test::focusedName;
using test::press;
using test::settle;
using test::tabChain;
using test::tabTo;

namespace {

const QString kLeaveQuestion =
    QStringLiteral("¿El formulario ha sido modificado, desea guardar los cambios?");

// Text typed on the control that has the focus, a key a character; a letter
// outside ASCII is the key of its own the keyboard has for it, or, composed,
// a dead key and a letter the input method hands over whole.
void type(const QString& text, bool composed = false) {
    for (const QChar c : text) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        if (c.unicode() < 128) {
            QTest::keyClick(focus, c.toLatin1());
        } else if (composed) {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(focus, &commit);
        } else {
            // The key of a Latin-1 letter is its capital's code.
            const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
            QTest::sendKeyEvent(QTest::Click, focus, key, QString(c), Qt::NoModifier);
        }
    }
    settle();
}

// The option of a group that is chosen ("" for none).
QString chosenOption(QWidget& window, const QString& group) {
    for (QRadioButton* option : window.findChildren<QRadioButton*>()) {
        if (option->objectName().startsWith(group + u'_') && option->isChecked()) {
            return option->objectName();
        }
    }
    return {};
}

// Picks the item of a list that has the focus with the arrow keys: the
// first whose text passes `wanted` (or the one whose choice sent the focus on).
bool pickWithArrows(const std::function<bool(const QString&)>& wanted) {
    auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
    if (!list) {
        return false;
    }
    for (int i = 0;
         i <= list->count() && !wanted(list->currentText()) && QApplication::focusWidget() == list;
         ++i) {
        press(Qt::Key_Down);
    }
    return wanted(list->currentText());
}

class Keys : public test::DemoWindows {
protected:
    QString storedRows(const char* sql) { return test::queryRows(session.db(), sql).join(u'\n'); }
};

// --- Enter on País --------------------------------------------------------------------------

// The beneficiary typed with the keyboard alone: Enter on the country chosen
// moves on to the address, whose digits then reach the address and leave
// the country as chosen.
TEST_F(Keys, EnterOnTheCountryMovesOnAndTheAddressKeepsItsDigits) {
    withReturnForm([&](QWidget&) {
        withDialog(QStringLiteral("frmNoDomic"), 0, [&](QWidget& window) {
            ASSERT_EQ(focusedName(), "txtTipoDoc");
            for (const char* typed : {"PASAPORTE", "A123", "JOHN SMITH"}) {
                type(QString::fromLatin1(typed));
                press(Qt::Key_Return);
            }
            ASSERT_EQ(focusedName(), "cboPais");
            ASSERT_TRUE(
                pickWithArrows([](const QString& item) { return item.contains("ARGENTINA"); }));
            press(Qt::Key_Return);
            EXPECT_EQ(focusedName(), "txtDireccion");
            type(QStringLiteral("Calle 9105"));
            EXPECT_TRUE(
                window.findChild<QComboBox*>("cboPais")->currentText().contains("ARGENTINA"));
            EXPECT_EQ(window.findChild<QLabel*>("lblPais")->text(), "ARGENTINA");
            EXPECT_EQ(window.findChild<QLineEdit*>("txtDireccion")->text(), "Calle 9105");
        });
    });
    EXPECT_EQ(takeMessages(), QStringList());
}

// --- Escape -----------------------------------------------------------------------------------

// Every entry dialog opened for a new row and left untouched: Escape from any
// control Tab reaches closes it at once, as its Salir does.
TEST_F(Keys, EscapeLeavesAnUntouchedEntryFromEveryControl) {
    withReturnForm([&](QWidget&) {
        for (const details::EntryDecl* decl : details::entryDecls()) {
            const QString key = test::dispatcherKeyOf(decl->dialog);
            ASSERT_FALSE(key.isEmpty()) << decl->dialog.toStdString();
            const int mode = decl->mode.newCode;
            QStringList chain;
            withDialog(key, mode, [&](QWidget&) { chain = tabChain(); });
            EXPECT_GE(chain.size(), 3) << key.toStdString();
            for (int i = 0; i < chain.size(); ++i) {
                const std::string where = key.toStdString() + " " + chain.at(i).toStdString();
                withDialog(key, mode, [&](QWidget& window) {
                    for (int tab = 0; tab < i; ++tab) {
                        press(Qt::Key_Tab);
                    }
                    ASSERT_EQ(focusedName(), chain.at(i)) << where;
                    press(Qt::Key_Escape);
                    EXPECT_FALSE(window.isVisible()) << where;
                });
                EXPECT_EQ(takeMessages(), QStringList()) << where;
            }
        }
    });
}

// Escape after typing in a field is the dialog's Salir: what marks the entry
// changed brings the leave question, whose Cancelar keeps the window and what
// was typed, and No then closes it; what marks nothing closes it at once.
TEST_F(Keys, EscapeAfterTypingLeavesAsSalirDoes) {
    struct Case {
        const char* key;
        const char* list; // a list chosen first ("" none), with the item's start
        const char* item;
        const char* field;
        const char* typed;
        const char* shown;
        bool asks;
    };
    const Case cases[] = {
        {"frmDetVehiculos", "", "", "txtPlaca", "abc-123", "ABC-123", true},
        {"frmDetalleSocios", "", "", "TxtAccion_10", "PEREZ", "PEREZ", true},
        {"frmRetDistribucionUtil", "cboDocumento", "06", "txtNumDoc", "20100047218", "20100047218",
         true},
        {"frmDetalleDonaciones", "", "", "txtNombres", "acme", "ACME", true},
        {"frmDetalleDonaciones", "", "", "txtNumRUC", "20100047218", "20100047218", false},
    };
    withReturnForm([&](QWidget&) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.key) + " " + c.field);
            withDialog(QString::fromLatin1(c.key), 1, [&](QWidget& window) {
                if (*c.list) {
                    ASSERT_TRUE(tabTo(QString::fromLatin1(c.list)));
                    ASSERT_TRUE(pickWithArrows([&](const QString& item) {
                        return item.startsWith(QString::fromLatin1(c.item));
                    }));
                }
                ASSERT_TRUE(tabTo(QString::fromLatin1(c.field)));
                type(QString::fromLatin1(c.typed));
                auto* field = window.findChild<QLineEdit*>(QString::fromLatin1(c.field));
                ASSERT_EQ(field->text(), c.shown);
                app.messages.script({Answer::Cancel});
                press(Qt::Key_Escape);
                EXPECT_EQ(takeMessages(), c.asks ? QStringList{kLeaveQuestion} : QStringList());
                EXPECT_EQ(window.isVisible(), c.asks);
                if (!c.asks) {
                    return;
                }
                EXPECT_EQ(field->text(), c.shown);
                app.messages.script({Answer::No});
                press(Qt::Key_Escape);
                EXPECT_EQ(takeMessages(), QStringList{kLeaveQuestion});
                EXPECT_FALSE(window.isVisible());
            });
        }
    });
}

// --- Option groups ----------------------------------------------------------------------------

// Every option group of the entry dialogs is one Tab stop: Tab enters it at
// its chosen option (at its first one while none is chosen) and leaves it for
// the next control in the dialog's order, Shift+Tab comes back to it; the
// right arrow chooses the next option; letters and blanks typed on the
// chosen option leave the choice as it is.
TEST_F(Keys, AnOptionGroupOfAnEntryIsOneTabStop) {
    struct Case {
        const char* key;
        int mode;
        const char* answered; // an option clicked first, to open the group ("" none)
        const char* group;
        const char* before;  // the control Tab comes from
        const char* entered; // the option Tab enters at
        const char* after;   // the control Tab leaves for
        const char* arrowed; // the option the right arrow chooses
        const char* arrowFocus;
        const char* afterArrow; // the control Tab leaves for then
    };
    const Case cases[] = {
        {"frmDetVehiculos", 1, "", "optCategVeh", "cmdAccion_1", "optCategVeh_0", "txtPlaca",
         "optCategVeh_1", "optCategVeh_1", "txtPlaca"},
        {"frmOperacFinancieras", 1, "", "optPlazoDuracion", "CmdCancelar", "optPlazoDuracion_1",
         "cboTipoDoc", "optPlazoDuracion_0", "optPlazoDuracion_0", "cboTipoDoc"},
        {"frmRetDistribucionUtil", 1, "", "optDesc", "txtNumDoc", "optDesc_1", "TxtApePat",
         "optDesc_0", "TxtRazon", "TxtRazon"},
        {"frasiscasillasefing", 1, "", "optDesc", "txtNumDoc", "optDesc_1", "TxtApePat",
         "optDesc_0", "TxtRazon", "TxtRazon"},
        {"frmFideicomiso", 0, "", "optDescBen", "txtNumDocBen", "optDescBen_0", "TxtRazonBen",
         "optDescBen_1", "TxtApePatBen", "TxtApePatBen"},
        {"frmFideicomiso", 0, "", "optDescFide", "txtRazonFidu", "optDescFide_0", "txtNumDocFide",
         "optDescFide_1", "txtApePatFide", "txtNumDocFide"},
        {"frmPerdidasExtraord", 1, "", "OptPerdidaExtraorIndem", "mkePerdidaExtraord",
         "OptPerdidaExtraorIndem_1", "OptPerdExtraorHInutil_1", "OptPerdidaExtraorIndem_0",
         "OptPerdidaExtraorIndem_0", "OptPerdExtraorHInutil_1"},
        {"frmPerdidasExtraord", 1, "", "OptPerdExtraorHInutil", "OptPerdidaExtraorIndem_1",
         "OptPerdExtraorHInutil_1", "TxtValor_0", "OptPerdExtraorHInutil_0",
         "OptPerdExtraorHInutil_0", "OptPerdidaExtraorHecho_1"},
        {"frmPerdidasExtraord", 1, "OptPerdExtraorHInutil_0", "OptPerdidaExtraorHecho",
         "OptPerdExtraorHInutil_0", "OptPerdidaExtraorHecho_1", "TxtValor_0",
         "OptPerdidaExtraorHecho_0", "OptPerdidaExtraorHecho_0", "TxtValor_0"},
    };
    withReturnForm([&](QWidget&) {
        for (const Case& c : cases) {
            const QString group = QString::fromLatin1(c.group);
            SCOPED_TRACE(std::string(c.key) + " " + c.group);
            withDialog(QString::fromLatin1(c.key), c.mode, [&](QWidget& window) {
                if (*c.answered) {
                    QTest::mouseClick(window.findChild<QRadioButton*>(c.answered), Qt::LeftButton);
                    settle();
                }
                const QString chosen = chosenOption(window, group);
                ASSERT_TRUE(tabTo(QString::fromLatin1(c.before)));
                press(Qt::Key_Tab);
                EXPECT_EQ(focusedName(), c.entered);
                press(Qt::Key_Tab);
                EXPECT_EQ(focusedName(), c.after);
                press(Qt::Key_Tab, Qt::ShiftModifier);
                EXPECT_EQ(focusedName(), c.entered);
                EXPECT_EQ(chosenOption(window, group), chosen);

                press(Qt::Key_Right);
                EXPECT_EQ(chosenOption(window, group), c.arrowed);
                EXPECT_EQ(focusedName(), c.arrowFocus);
                ASSERT_TRUE(tabTo(QString::fromLatin1(c.before)));
                press(Qt::Key_Tab);
                EXPECT_EQ(focusedName(), c.arrowed);
                type(QStringLiteral("Toyota Ñandú"));
                EXPECT_EQ(chosenOption(window, group), c.arrowed);
                EXPECT_EQ(focusedName(), c.arrowed);
                press(Qt::Key_Tab);
                EXPECT_EQ(focusedName(), c.afterArrow);
            });
        }
    });
    EXPECT_EQ(takeMessages(), QStringList());
}

// Enter on the name choice of the retention and of box 301's detail moves on
// to the next control, as Tab does; on an option whose entry gives Enter no
// such rule (the trust's beneficiary) it leaves the focus where it is.
TEST_F(Keys, EnterOnANameChoiceMovesOnWhereTheEntrySaysSo) {
    struct Case {
        const char* key;
        int mode;
        const char* before; // the control Tab comes from
        const char* option; // the option Tab enters at
        const char* after;  // where Enter leaves the focus
    };
    const Case cases[] = {
        {"frmRetDistribucionUtil", 1, "txtNumDoc", "optDesc_1", "TxtApePat"},
        {"frasiscasillasefing", 1, "txtNumDoc", "optDesc_1", "TxtApePat"},
        {"frmFideicomiso", 0, "txtNumDocBen", "optDescBen_0", "optDescBen_0"},
    };
    withReturnForm([&](QWidget&) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.key);
            withDialog(QString::fromLatin1(c.key), c.mode, [&](QWidget& window) {
                const QString chosen =
                    chosenOption(window, QString::fromLatin1(c.option).chopped(2));
                ASSERT_TRUE(tabTo(QString::fromLatin1(c.before)));
                press(Qt::Key_Tab);
                ASSERT_EQ(focusedName(), c.option);
                press(Qt::Key_Return);
                EXPECT_EQ(focusedName(), c.after);
                EXPECT_EQ(chosenOption(window, QString::fromLatin1(c.option).chopped(2)), chosen);
            });
        }
    });
    EXPECT_EQ(takeMessages(), QStringList());
}

// The Si/No questions of the return form's first page are one Tab stop each:
// Tab goes from the chosen answer of one to the chosen answer of the next,
// Shift+Tab back.
TEST_F(Keys, EachQuestionOfTheReturnFormIsOneTabStop) {
    const QStringList forward{"TxtTelefono",    "OptActEco_0", "OptAlquileres_0",
                              "OptRectifica_0", "OptITF_0",    "TxtValor_1"};
    withReturnForm([&](QWidget&) {
        ASSERT_TRUE(tabTo(forward.first()));
        for (const QString& next : forward.mid(1)) {
            press(Qt::Key_Tab);
            EXPECT_EQ(focusedName(), next);
        }
        for (qsizetype i = forward.size() - 2; i >= 0; --i) {
            press(Qt::Key_Tab, Qt::ShiftModifier);
            EXPECT_EQ(focusedName(), forward.at(i));
        }
    });
    EXPECT_EQ(takeMessages(), QStringList());
}

// --- Letters without an accent ------------------------------------------------------------------

// The fields whose filter keeps only ASCII letters, digits and blanks take
// the base letter of a letter typed with an accent, a tilde or a diaeresis,
// typed as its own key or composed from a dead key; the comma is dropped.
TEST_F(Keys, NamesTypedWithAccentsKeepTheirBaseLetters) {
    struct Case {
        const char* where; // the dispatcher's key, "" for the return form
        const char* field;
        bool composed;
    };
    const Case cases[] = {
        {"", "TxtNombreA", false},
        {"", "TxtNombreN", true},
        {"", "txtApellidoRL", false},
        {"", "txtNombreRL", true},
        {"frmDetalleSocios", "TxtAccion_10", false},
        {"frmDetalleSocios", "TxtAccion_10", true},
    };
    const QString typed = QStringLiteral("Núñez Peña, José");
    withReturnForm([&](QWidget& form) {
        // The accountant and the legal representative: the complementary
        // information's first page.
        test::clickComplementaryPage(form, 0);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.where) + " " + c.field + (c.composed ? " composed" : ""));
            const auto typeIn = [&](QWidget& window) {
                auto* field = window.findChild<QLineEdit*>(QString::fromLatin1(c.field));
                ASSERT_NE(field, nullptr);
                ASSERT_TRUE(field->isVisible() && field->isEnabled());
                QTest::mouseClick(field, Qt::LeftButton);
                settle();
                ASSERT_EQ(QApplication::focusWidget(), field);
                field->selectAll();
                type(typed, c.composed);
                EXPECT_EQ(field->text(), "Nunez Pena Jose");
            };
            if (*c.where) {
                withDialog(QString::fromLatin1(c.where), 1, typeIn);
            } else {
                typeIn(form);
            }
        }
    });
    EXPECT_EQ(takeMessages(), QStringList());
}

// A partner typed with the keyboard and saved: its name is stored with the
// base letters.
TEST_F(Keys, ThePartnerStoresTheBaseLettersOfItsName) {
    withReturnForm([&](QWidget&) {
        withDialog(QStringLiteral("frmDetalleSocios"), 1, [&](QWidget& window) {
            ASSERT_TRUE(tabTo(QStringLiteral("cboTipoSocio240")));
            ASSERT_TRUE(pickWithArrows(
                [](const QString& item) { return item == "Persona Natural Domiciliado"; }));
            ASSERT_TRUE(tabTo(QStringLiteral("CmbTipDoc245")));
            ASSERT_TRUE(pickWithArrows([](const QString& item) { return item.startsWith("01"); }));
            const std::pair<const char*, QString> typed[] = {
                {"txtNumDoc", QStringLiteral("12345678")},
                {"TxtAccion_10", QStringLiteral("Núñez Peña, José")},
                {"MaskEdBox1", QStringLiteral("01011980")},
                {"TxtValor_265", QStringLiteral("50")},
                {"MaskEdBox2", QStringLiteral("01012005")},
            };
            for (const auto& [field, text] : typed) {
                ASSERT_TRUE(tabTo(QString::fromLatin1(field))) << field;
                type(text);
            }
            QTest::mouseClick(window.findChild<QPushButton*>("cmdAccion_0"), Qt::LeftButton);
            settle();
        });
    });
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_EQ(storedRows("SELECT tipo_socio, tipo_doc_socio, des_nom_razon FROM TMPFMBWSOCIOS "
                         "WHERE nro_doc_socio = '12345678'"),
              "01|1|Nunez Pena Jose");
    // The installation is shared by the suite's tests.
    session.db().execute(
        QStringLiteral("DELETE FROM TMPFMBWSOCIOS WHERE nro_doc_socio = '12345678'"));
}

// --- Enter in dates and lists -----------------------------------------------------------------

// Enter does nothing in the lists of the industry records' dialogs, in the
// record editors' dates and in the financial operation's and the partner's
// dates, which their entries give no Enter; in the dates whose dialog
// handles their keys (the donation, the two statements) it moves on.
TEST_F(Keys, EnterInTheDatesAndListsWithoutAnEnterRuleDoesNothing) {
    struct Case {
        const char* key;
        const char* control;
        const char* next; // where Enter moves the focus; "" for nowhere
    };
    const Case cases[] = {
        {"frmDetalleDonaciones", "mkeFecDonacion", "txtMontoDonacion"},
        {"frmDetalleFuenteExt", "cboPais", ""},
        {"frmDetalleCredReinversIng", "cboNorma", ""},
        {"frmDetalleMermas", "cboInformeElabPor", ""},
        {"frmDetalleMermas", "mkeFecInfTecnico", ""},
        {"frmDetalleMermas", "cboTipoDoc", ""},
        {"frmDetalleDesmedros", "cboDestruccionEfectuada", ""},
        {"frmDetalleDesmedros", "cboTipoDocumento", ""},
        {"frmDetalleDesmedros", "mkeFecComVelka", ""},
        {"frmDetalleDesmedros", "mkeFecDestrucc", ""},
        {"frmDetalleRegalias", "mkeFecContrato", ""},
        {"frmDetalleRegalias", "cboTipoDoc", ""},
        {"frmDetalleAlquileres", "CmbTipDoc245", ""},
        // The financial operation's and the partner's dates and lists, which
        // their entries give no Enter either.
        {"frmOperacFinancieras", "cboTipoDoc", ""},
        {"frmOperacFinancieras", "mkeFecContrato", ""},
        {"frmDetalleSocios", "MaskEdBox1", ""},
        {"frmDetalleSocios", "MaskEdBox2", ""},
        {"frmDetalleHidrocarburos", "mkeFecFirma", "mkeFecVigencia"},
        {"frmDetalleHidrocarburos", "mkeFecVigencia", "TxtValor4"},
        {"frmDetalleMineras", "mkeFecFirma", "mkeFecVigencia"},
        {"frmDetalleMineras", "mkeFecVigencia", "TxtValor4"},
    };
    withReturnForm([&](QWidget&) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.key) + " " + c.control);
            withDialog(QString::fromLatin1(c.key), 1, [&](QWidget&) {
                ASSERT_TRUE(tabTo(QString::fromLatin1(c.control)));
                press(Qt::Key_Return);
                EXPECT_EQ(focusedName(), *c.next ? c.next : c.control);
            });
        }
    });
    EXPECT_EQ(takeMessages(), QStringList());
}

// --- Box 301's entry opened to modify -----------------------------------------------------------

// A client of box 301 chosen in its list and opened with Modificar: the type
// and number are locked, and the entry starts on the first field left to type
// in, which takes what is typed after its text.
TEST_F(Keys, Box301sEntryOpenedToModifyStartsOnAFieldToTypeIn) {
    struct Case {
        const char* number;
        const char* row; // the stored columns after the number
        const char* start;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"20100047218", "6, '0', '', '', '', 'EMPRESA UNO S.A.', 'EMPRESA UNO S.A.', '50000'",
         "TxtRazon", "x", "EMPRESA UNO S.A.X"},
        {"12345678", "1, '1', 'PEREZ', 'DIAZ', 'ANA', 'PEREZ DIAZ, ANA', '', '40000'", "TxtApePat",
         "x", "PEREZX"},
        {"000000000000",
         "99, '0', '', '', '', 'CONSOLIDADO SALDOS MENORES A 3 UIT', "
         "'CONSOLIDADO SALDOS MENORES A 3 UIT', '9000'",
         "txtSaldo", "1", "90001"},
    };
    withReturnForm([&](QWidget&) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.number);
            session.db().execute(
                QStringLiteral("INSERT INTO TMPFMBWCASEF (tip_doc_d, doc_id_d, periodo, "
                               "formulario, semana, casilla, nro_doc, tipo_doc, tipo_des, "
                               "des_apellido_p, des_apellido_m, des_nombres, des_nom_razon, "
                               "des_razon, saldo, cnumero) VALUES (6, ?, '2006', '0QZN', 0, "
                               "'301', ?, %1, '000000')")
                    .arg(QString::fromLatin1(c.row)),
                {host::kDemoRuc, QString::fromLatin1(c.number)});
            EXPECT_TRUE(test::visitModal(
                [&] {
                    fAbreFormulario(host::kDemoRuc, 1, QStringLiteral("frasiscasillasef"),
                                    QString(), QString(), false, QString(),
                                    {QStringLiteral("301"),
                                     QStringLiteral("Ingrese el Detalle de Clientes : ")},
                                    app.services.util, app.services.forms);
                },
                [&](QWidget& list) {
                    auto* grid = list.findChild<QTableView*>(QStringLiteral("grdDetalleCasilla"));
                    ASSERT_NE(grid, nullptr);
                    const QAbstractItemModel& rows = *grid->model();
                    const auto holdsNumber = [&](int row) {
                        for (int column = 0; column < rows.columnCount(); ++column) {
                            if (rows.index(row, column).data().toString().trimmed() == c.number) {
                                return true;
                            }
                        }
                        return false;
                    };
                    int row = 0;
                    while (row < rows.rowCount() && !holdsNumber(row)) {
                        ++row;
                    }
                    ASSERT_LT(row, rows.rowCount());
                    test::clickRow(*grid, row);
                    EXPECT_TRUE(test::visitModal(
                        [&] {
                            QTest::mouseClick(
                                list.findChild<QPushButton*>(QStringLiteral("cmdAccion_1")),
                                Qt::LeftButton);
                        },
                        [&](QWidget& entry) {
                            EXPECT_EQ(focusedName(), c.start);
                            press(Qt::Key_End);
                            type(QString::fromLatin1(c.typed));
                            auto* field = entry.findChild<QLineEdit*>(QString::fromLatin1(c.start));
                            ASSERT_NE(field, nullptr);
                            EXPECT_EQ(field->text(), c.shown);
                        }));
                }));
            session.db().execute(
                QStringLiteral("DELETE FROM TMPFMBWCASEF WHERE casilla = '301' AND nro_doc = ?"),
                {QString::fromLatin1(c.number)});
        }
    });
    EXPECT_EQ(takeMessages(), QStringList());
}

} // namespace
