// A sent copy shows what the working return it was sent from shows: the
// demo's return given the rows of a case and saved with Grabar, then sent as
// the host sends it, is opened once as Modificar opens it and once as
// Registrar número de orden opens its sent copy, and every page of each is
// clicked. Both windows show the same text in every field, box and caption,
// the same choices and the same frames and tabs, but for the order number
// that only a sent copy shows; no answer the sent copy shows takes a click;
// and its fields show the colours of the working return's, read-only: a box
// that takes no typing in the grey of a read-only box, but the boxes whose
// assistants show their detail.
#include "installed_return.h"

#include "clock.h"
#include "database_contents.h"
#include "demo_return.h"
#include "return_control_names.h"
#include "return_sending.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <map>
#include <utility>
#include <vector>

using namespace kvr;

namespace sent_copy_shows {

// What a window shows, a line per named control: its text or choice and
// whether it is shown; a tab control's tabs, each enabled and shown.
QStringList shownState(QWidget& form) {
    const QWidget* orderNumber = form.findChild<QWidget*>(ctl::fraNOrden);
    QStringList lines;
    for (QWidget* w : form.findChildren<QWidget*>()) {
        const QString name = w->objectName();
        // The order number is the sent copy's alone.
        if (name.isEmpty() || name.startsWith(u"qt_") ||
            (orderNumber && (w == orderNumber || orderNumber->isAncestorOf(w)))) {
            continue;
        }
        QString line = name + (w->isHidden() ? QStringLiteral(" hidden") : QString());
        if (const auto* edit = qobject_cast<QLineEdit*>(w)) {
            line += QStringLiteral(" [") + edit->displayText() + u']';
        } else if (const auto* label = qobject_cast<QLabel*>(w)) {
            line += QStringLiteral(" [") + label->text() + u']';
        } else if (const auto* list = qobject_cast<QComboBox*>(w)) {
            line += QStringLiteral(" [") + list->currentText() + u']';
        } else if (const auto* button = qobject_cast<QAbstractButton*>(w);
                   button && button->isCheckable()) {
            line += button->isChecked() ? QStringLiteral(" chosen") : QString();
        } else if (const auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int t = 0; t < tabs->count(); ++t) {
                line += QStringLiteral(" %1%2%3")
                            .arg(t)
                            .arg(tabs->isTabEnabled(t) ? "" : " off")
                            .arg(tabs->isTabVisible(t) ? "" : " hidden");
            }
        }
        lines << line;
    }
    lines.sort();
    return lines;
}

// The answers a window shows (options and check boxes) that take a click. A
// page behind its tab control's other pages is hidden by the tab control,
// not by the form: its answers count.
QStringList clickableAnswers(QWidget& form) {
    QStringList names;
    for (QAbstractButton* answer : form.findChildren<QAbstractButton*>()) {
        bool shown = answer->isCheckable() && answer->isEnabled();
        for (QWidget* w = answer; shown && w != &form; w = w->parentWidget()) {
            shown = !w->isHidden() || qobject_cast<QStackedWidget*>(w->parentWidget());
        }
        if (shown) {
            names << answer->objectName();
        }
    }
    return names;
}

// The boxes a sent copy leaves as the working return shows them: their
// assistants show the detail behind them.
const QStringList kBoxesOpeningTheirDetail{"TxtValor_103", "TxtValor_105", "TxtValor_108",
                                           "TxtValor_128", "TxtValor_301", "TxtValor_303",
                                           "TxtValor_304", "TxtValor_335", "TxtValor_337"};

bool isBox(const QString& name) {
    return name.startsWith(u"TxtValor_");
}

// How a window shows each text field and box in sight of a user (but the
// order number's): its background and whether it takes typing.
std::map<QString, QString> shownLooks(QWidget& form) {
    const QWidget* orderNumber = form.findChild<QWidget*>(ctl::fraNOrden);
    std::map<QString, QString> looks;
    for (QLineEdit* field : form.findChildren<QLineEdit*>()) {
        const QString name = field->objectName();
        if (name.isEmpty() || name.startsWith(u"qt_") || field->isHidden() ||
            (orderNumber && orderNumber->isAncestorOf(field))) {
            continue;
        }
        const bool typed = field->isEnabled() && !field->isReadOnly();
        looks[name] = field->palette().color(QPalette::Active, QPalette::Base).name() +
                      (typed ? QStringLiteral(" takes typing") : QStringLiteral(" read-only"));
    }
    return looks;
}

// What the sent copy shows of each field the working return shows: nothing
// takes typing but the boxes that show their detail, which look as on the
// working return; every other box in the grey of a read-only box; every
// other field in its own colour.
std::map<QString, QString> sentLooks(const std::map<QString, QString>& working,
                                     const QColor& readOnlyGrey) {
    std::map<QString, QString> sent;
    for (const auto& [name, look] : working) {
        if (kBoxesOpeningTheirDetail.contains(name)) {
            sent[name] = look;
        } else if (isBox(name)) {
            sent[name] = readOnlyGrey.name() + QStringLiteral(" read-only");
        } else {
            sent[name] = look.section(u' ', 0, 0) + QStringLiteral(" read-only");
        }
    }
    return sent;
}

QStringList lines(const std::map<QString, QString>& looks) {
    QStringList out;
    for (const auto& [name, look] : looks) {
        out << name + u' ' + look;
    }
    return out;
}

// A return of the table: the rows its assistants keep (box, amount), written
// before it is opened, and the boxes then typed into it before Grabar.
struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> rows;
    std::vector<std::pair<int, const char*>> typed;
};

TEST(SentCopyShows, WhatTheWorkingReturnHoldingTheSameRowsShows) {
    const std::vector<Case> cases{
        {"the demo's return as prepared", {}, {}},
        // Six lines of the deductions at ten digits: box 105 shows their
        // sum, which it stores as a deduction, negative.
        {"deductions detailed, box 105 at eleven digits",
         {{"547", "9999999999"},
          {"548", "9999999999"},
          {"549", "9999999999"},
          {"550", "9999999999"},
          {"551", "9999999999"},
          {"552", "9999999999"}},
         {}},
        {"losses of earlier years, the 2005 balance partly compensated",
         {{"881", "0"},
          {"882", "0"},
          {"883", "0"},
          {"884", "5000"},
          {"885", "0"},
          {"886", "0"},
          {"887", "0"},
          {"888", "2000"}},
         {}},
        {"a loss of the year: its carry-forward system asked", {}, {{464, "60000"}}},
        {"a loss of the year and a balance of 2004 carried: no system asked",
         {{"881", "0"},
          {"882", "0"},
          {"883", "3000"},
          {"884", "0"},
          {"885", "0"},
          {"886", "0"},
          {"887", "3000"},
          {"888", "0"}},
         {{464, "60000"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::InstalledDatabase database;
        {
            const auto db = database.open();
            for (const auto& [casilla, valor] : c.rows) {
                db->execute(
                    QStringLiteral("INSERT INTO DET VALUES (6, ?, '2006', '0QZN', ?, ?, "
                                   "'01', '000000')"),
                    {host::kDemoRuc, QString::fromLatin1(casilla), QString::fromLatin1(valor)});
            }
        }
        {
            test::ReturnWindow window(database);
            ASSERT_TRUE(window.openStored(host::kDemoRuc, test::kDemoRazon));
            for (const auto& [box, text] : c.typed) {
                window.model().boxes().setText(box, QString::fromLatin1(text));
            }
            window.clickButton(ctl::CmdGrabar);
            ASSERT_FALSE(window.model().AlgunCambio)
                << window.takeShownTexts().join(u'|').toStdString();
        }
        host::SentCopy copy;
        {
            const auto db = database.open();
            const FixedClock sentOn(QDateTime(QDate(2007, 3, 30), QTime(9, 0)));
            copy = host::sendReturn(*db, host::kDemoRuc, sentOn);
        }

        test::ReturnWindow working(database);
        ASSERT_TRUE(working.openStored(host::kDemoRuc, test::kDemoRazon));
        working.clickEveryPage();
        const QStringList shownWorking = shownState(working.form());
        const std::map<QString, QString> looksWorking = shownLooks(working.form());
        test::ReturnWindow sent(database);
        ASSERT_TRUE(sent.openSent(host::kDemoRuc, test::kDemoRazon, copy.correl, copy.control));
        sent.clickEveryPage();
        const QStringList shownSent = shownState(sent.form());
        EXPECT_TRUE(shownSent == shownWorking)
            << test::firstDifferences(shownWorking, shownSent, 40).toStdString();
        const QStringList looksSent = lines(shownLooks(sent.form()));
        const QStringList looksExpected = lines(sentLooks(
            looksWorking, sent.form().palette().color(QPalette::Active, QPalette::Button)));
        EXPECT_TRUE(looksSent == looksExpected)
            << test::firstDifferences(looksExpected, looksSent, 40).toStdString();
        // What it shows, it only shows: no answer of a sent copy takes a click.
        EXPECT_EQ(clickableAnswers(sent.form()), QStringList());
    }
}

} // namespace sent_copy_shows
