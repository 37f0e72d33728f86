// Every option and check box of the return form's pages, each page scrolling:
// a click chooses what was under the pointer when it was pressed, however
// near the page's edge the control stands, for the page does not move under
// the pointer between the press and the release; Tab brings the control it
// reaches into sight; a space on the option the focus stands on chooses it.
#include "demo_return.h"
#include "demo_windows.h"
#include "frm_qzn_layout.h"
#include "return_control_names.h"
#include "window_focus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

using namespace kvr;
using test::press;
using test::settle;

namespace page_clicks {

// A window size at which every page of the form that asks a question scrolls.
constexpr QSize kScrollingSize(720, 360);

// Where a control is put before it is clicked: its bottom at the bottom edge
// of the page's room, or its top at the top edge (as far as the page scrolls).
enum class Edge { Bottom, Top };

QString edgeName(Edge edge) {
    return edge == Edge::Bottom ? QStringLiteral("at the bottom edge")
                                : QStringLiteral("at the top edge");
}

// The page (scroll area) that holds a control; null for none.
QScrollArea* pageOf(QWidget& control) {
    for (QWidget* w = control.parentWidget(); w; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            return area;
        }
    }
    return nullptr;
}

// Where the page scrolls: its two scroll bars' values.
QPoint scrolled(const QScrollArea& area) {
    return {area.horizontalScrollBar()->value(), area.verticalScrollBar()->value()};
}

// Scrolls the page so that the control stands whole at its edge.
void putAtEdge(QScrollArea& area, QWidget& control, Edge edge) {
    const QRect at(control.mapTo(area.widget(), QPoint(0, 0)), control.size());
    const int room = area.viewport()->height();
    area.verticalScrollBar()->setValue(edge == Edge::Top ? at.top() : at.bottom() + 1 - room);
    area.horizontalScrollBar()->setValue(0);
    settle();
}

// The point of the control a person aims at: the middle of what a click
// there takes (its mark and its caption).
QPoint aimedPoint(QAbstractButton& control) {
    QStyleOptionButton option;
    option.initFrom(&control);
    option.text = control.text();
    const bool check = qobject_cast<QCheckBox*>(&control) != nullptr;
    return control.style()
        ->subElementRect(check ? QStyle::SE_CheckBoxClickRect : QStyle::SE_RadioButtonClickRect,
                         &option, &control)
        .center();
}

// The pointer pressed where the window shows the control's aimed point, and
// released where the window shows `release` (the same point for a click), as
// the window system delivers them: the press to the control under the
// pointer, the release to the control pressed. The events queued between the
// two run. What went wrong, one line each: the page moved under the pointer.
QStringList pressAndRelease(QWidget& form, QAbstractButton& control, QPoint release,
                            const QString& name) {
    QStringList faults;
    QScrollArea* area = pageOf(control);
    const QPoint before = area ? scrolled(*area) : QPoint();
    QTest::mousePress(form.windowHandle(), Qt::LeftButton, {},
                      control.mapTo(&form, aimedPoint(control)));
    settle();
    if (area && scrolled(*area) != before) {
        faults << name + QStringLiteral(": the press scrolled the page from ") +
                      QString::number(before.y()) + QStringLiteral(" to ") +
                      QString::number(scrolled(*area).y());
    }
    QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, release);
    settle();
    return faults;
}

// The options and check boxes a page shows that a click can reach.
QList<QAbstractButton*> clickable(QScrollArea& area) {
    QList<QAbstractButton*> controls;
    for (QAbstractButton* control : area.widget()->findChildren<QAbstractButton*>()) {
        if ((qobject_cast<QRadioButton*>(control) || qobject_cast<QCheckBox*>(control)) &&
            control->isVisible() && control->isEnabled()) {
            controls << control;
        }
    }
    return controls;
}

// The options of the option group an option belongs to (the names that
// differ only in the element number), in the order they show.
QList<QAbstractButton*> groupOf(QAbstractButton& option) {
    const QString name = option.objectName();
    const QString group = name.left(name.lastIndexOf(u'_') + 1);
    QList<QAbstractButton*> options;
    for (auto* other : option.window()->findChildren<QRadioButton*>()) {
        bool element = false;
        other->objectName().mid(group.size()).toInt(&element);
        if (other->objectName().startsWith(group) && element && other->isVisible()) {
            options << other;
        }
    }
    return options;
}

// The option of a group that is chosen; null for none.
QAbstractButton* chosenOf(const QList<QAbstractButton*>& group) {
    for (QAbstractButton* option : group) {
        if (option->isChecked()) {
            return option;
        }
    }
    return nullptr;
}

// What a page asks that a click can reach: its option groups, each with its
// options in the order they show, and its check boxes, each alone.
QList<QList<QAbstractButton*>> questionsOf(QScrollArea& area) {
    QList<QList<QAbstractButton*>> questions;
    QSet<QAbstractButton*> seen;
    for (QAbstractButton* control : clickable(area)) {
        if (seen.contains(control)) {
            continue;
        }
        questions << (qobject_cast<QRadioButton*>(control) ? groupOf(*control)
                                                           : QList<QAbstractButton*>{control});
        for (QAbstractButton* member : questions.last()) {
            seen.insert(member);
        }
    }
    return questions;
}

QString shown(const QAbstractButton& control) {
    return control.isChecked() ? QStringLiteral("chosen") : QStringLiteral("not chosen");
}

// The options and check boxes the user reaches with the pointer on the pages
// of the demo's return, of the return filled to the caps of every list, and
// of the demo's return with mining answered: each option pair and check box
// the form lets the user answer (the domicile is fixed, the transfer-pricing
// page closed, the loss carry-forward system shown only by a recalculation).
const QStringList kReachedControls{
    "ChkITF",
    "ChkRenta",
    "OptActEco",
    "OptAlquileres",
    "OptBeneficiosTrib",
    "OptContMonExt",
    "OptConvEstab",
    "OptDecPagMonExt",
    "OptDesmedros",
    "OptDomFiscal",
    "OptDonaciones",
    "OptHidrocarburos",
    "OptITF",
    "OptInafectacion",
    "OptIngAnual",
    "OptItan",
    "OptItanAnexo",
    "OptLeyAmazonia",
    "OptMermas",
    "OptMineria",
    "OptOperAdminFin",
    "OptOperFinAdmin",
    "OptPerdidaExtraord",
    "OptRectifica",
    "OptRegalias",
    "OptReorganizacion",
    "OptTipoCont",
    "OptUbicAmazonia",
    "OptZona",
    "chkItanPagos_0",
    "chkItanPagos_1",
};

// A control's name as the table above names it: an option by its group.
QString tableName(const QAbstractButton& control) {
    const QString name = control.objectName();
    return qobject_cast<const QRadioButton*>(&control) ? name.left(name.lastIndexOf(u'_')) : name;
}

class PageClicks : public test::DemoWindows {
protected:
    // The pages of the form, each shown at the size where it scrolls by
    // clicks on the tabs that lead to it, as a person does; `visit` runs on
    // each page the form lets the user see, with its scroll area and its
    // name ("SSTab1-0 SSTab2-3").
    void visitPages(QWidget& form, const std::function<void(QScrollArea&, const QString&)>& visit) {
        form.resize(kScrollingSize);
        settle();
        for (const layout::FormPage& page : layout::everyPage()) {
            QStringList name;
            QTabWidget* tabs = nullptr;
            for (const auto& [control, tab] : page.path) {
                name << control + u'-' + QString::number(tab);
                tabs = form.findChild<QTabWidget*>(control);
                if (!tabs || !tabs->isVisible() || !tabs->isTabVisible(tab) ||
                    !tabs->isTabEnabled(tab) || !test::clickTab(*tabs->tabBar(), tab)) {
                    tabs = nullptr;
                    break;
                }
                takeMessages();
            }
            if (auto* area = tabs ? qobject_cast<QScrollArea*>(tabs->currentWidget()) : nullptr) {
                visit(*area, name.join(u' '));
                takeMessages();
            }
        }
    }

    // Each question of each page in a return form of its own, opened on the
    // taxpayer's stored return (after `prepare`) and left unsaved, so that
    // what one answer changes leaves the next question as stored: `visit`
    // runs on the form, the question's page and its name, and the question.
    // The questions whose every control `done` names (by page and name) are
    // left out. The pages that ask a question but do not scroll are named in
    // `still`.
    using QuestionVisit =
        std::function<void(QWidget&, QScrollArea&, const QString&, const QList<QAbstractButton*>&)>;
    void visitEachQuestionAlone(const QString& ruc, const QString& razon,
                                const std::function<void(QWidget&)>& prepare,
                                const std::set<QString>& done, const QuestionVisit& visit,
                                QStringList& still) {
        // The questions visited in this return, by page and first control.
        std::set<QString> asked;
        const auto left = [&](const QString& page, const QList<QAbstractButton*>& question) {
            if (asked.count(page + u' ' + question.first()->objectName())) {
                return false;
            }
            for (const QAbstractButton* control : question) {
                if (!done.count(page + u' ' + control->objectName())) {
                    return true;
                }
            }
            return false;
        };
        for (bool found = true; found;) {
            found = false;
            EXPECT_TRUE(visitReturn(ruc, razon, [&](QWidget& form) {
                prepare(form);
                visitPages(form, [&](QScrollArea& area, const QString& page) {
                    for (const QList<QAbstractButton*>& question : questionsOf(area)) {
                        if (area.verticalScrollBar()->maximum() == 0 && !still.contains(page)) {
                            still << page;
                        }
                        if (!found && left(page, question)) {
                            found = true;
                            asked.insert(page + u' ' + question.first()->objectName());
                            visit(form, area, page, question);
                        }
                    }
                });
            })) << ruc.toStdString();
            takeMessages();
        }
    }
};

// Each question of each page (an option group, or a check box) with the
// questions its answers open, the control put at the page's bottom edge or at
// its top edge and pressed and released with the pointer where it shows: the
// page stays where it was until the release, and the click chooses the option
// (or turns the check box) under the pointer. Every option the group does not
// choose is clicked at the bottom edge, with what that answer opens on the
// page; then the option the group chose (its first while it had none) is
// clicked at the top edge, which gives the group its answer back; a check box
// is clicked at the bottom edge and again at the top edge, which turns it back.
// Then the focus is left on each option not chosen by a press that slides off
// it before the release, which chooses nothing; a space there chooses it. A
// space on a check box the focus stands on turns it.
TEST_F(PageClicks, AClickNearAPagesEdgeOrASpaceChoosesWhatTheUserAimsAt) {
    QStringList faults;
    QStringList still;
    std::set<QString> done;
    QSet<QString> reached;
    const QuestionVisit visit = [&](QWidget& form, QScrollArea& area, const QString& page,
                                    const QList<QAbstractButton*>& question) {
        // The control a click or a key is aimed at, and what it must show after.
        const auto aimed = [&](QAbstractButton& control, const QString& how, bool wanted,
                               int clicks) {
            done.insert(page + u' ' + control.objectName());
            reached.insert(tableName(control));
            if (clicks != 1) {
                faults << how + QStringLiteral(": clicked %1 times").arg(clicks);
            }
            if (control.isChecked() != wanted) {
                faults << how + QStringLiteral(": it shows ") + shown(control);
            }
        };
        const auto counted = [](QAbstractButton& control, const std::function<void()>& act) {
            int clicks = 0;
            const QMetaObject::Connection counting =
                QObject::connect(&control, &QAbstractButton::clicked, [&clicks] { ++clicks; });
            act();
            QObject::disconnect(counting);
            return clicks;
        };
        const auto click = [&](QAbstractButton& control, Edge edge) {
            if (!control.isVisible() || !control.isEnabled()) {
                return;
            }
            const QString how = page + u' ' + control.objectName() + u' ' + edgeName(edge);
            const bool wanted = qobject_cast<QRadioButton*>(&control) || !control.isChecked();
            putAtEdge(area, control, edge);
            const int clicks = counted(control, [&] {
                faults << pressAndRelease(form, control, control.mapTo(&form, aimedPoint(control)),
                                          how);
            });
            takeMessages();
            aimed(control, how, wanted, clicks);
        };
        const auto space = [&](QAbstractButton& control) {
            const QString how = page + u' ' + control.objectName() + QStringLiteral(" a space");
            if (QApplication::focusWidget() != &control) {
                faults << how + QStringLiteral(": the focus is on ") + test::focusedName();
                return;
            }
            const bool wanted = qobject_cast<QRadioButton*>(&control) || !control.isChecked();
            const int clicks = counted(control, [] { press(Qt::Key_Space); });
            takeMessages();
            aimed(control, how, wanted, clicks);
        };
        QSet<QAbstractButton*> seen;
        for (QAbstractButton* control : clickable(area)) {
            seen.insert(control);
        }
        std::function<void(const QList<QAbstractButton*>&)> answer =
            [&](const QList<QAbstractButton*>& options) {
                if (qobject_cast<QCheckBox*>(options.first())) {
                    click(*options.first(), Edge::Bottom);
                    click(*options.first(), Edge::Top);
                    space(*options.first());
                    space(*options.first());
                    return;
                }
                QAbstractButton* chosen = chosenOf(options);
                for (QAbstractButton* option : options) {
                    if (option == chosen) {
                        continue;
                    }
                    click(*option, Edge::Bottom);
                    for (QAbstractButton* opened : clickable(area)) {
                        if (!seen.contains(opened)) {
                            const QList<QAbstractButton*> asked =
                                qobject_cast<QCheckBox*>(opened) ? QList<QAbstractButton*>{opened}
                                                                 : groupOf(*opened);
                            seen.unite(QSet<QAbstractButton*>(asked.begin(), asked.end()));
                            answer(asked);
                        }
                    }
                }
                chosen = chosen ? chosen : options.first();
                click(*chosen, Edge::Top);
                for (QAbstractButton* option : options) {
                    if (option == chosen || !option->isVisible() || !option->isEnabled()) {
                        continue;
                    }
                    const QString how = page + u' ' + option->objectName() +
                                        QStringLiteral(" pressed and slid off");
                    putAtEdge(area, *option, Edge::Bottom);
                    faults << pressAndRelease(form, *option, QPoint(1, 1), how);
                    if (!chosen->isChecked() || option->isChecked()) {
                        faults << how + QStringLiteral(": the answer changed");
                    }
                    space(*option);
                    click(*chosen, Edge::Top);
                }
            };
        answer(question);
    };
    visitEachQuestionAlone(
        host::kDemoRuc, test::kDemoRazon, [](QWidget&) {}, done, visit, still);
    visitEachQuestionAlone(
        test::kMaximalRuc, test::kMaximalRazon, [](QWidget&) {}, done, visit, still);
    visitEachQuestionAlone(
        host::kDemoRuc, test::kDemoRazon,
        [&](QWidget& form) { answerMiningUnderAnAgreement(form, "OptContMonExt_1"); }, done, visit,
        still);
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
    EXPECT_EQ(still.join(u' ').toStdString(), "");
    QStringList names(reached.begin(), reached.end());
    names.sort();
    EXPECT_EQ(names, kReachedControls);
}

// Tab through each page from its first control, as a person does after a
// click there: every control Tab reaches comes whole into sight; the pages
// that scroll follow it down.
TEST_F(PageClicks, TabBringsTheControlItReachesIntoSight) {
    QStringList faults;
    QStringList followed;
    withReturnForm([&](QWidget& form) {
        visitPages(form, [&](QScrollArea& area, const QString& page) {
            QWidget* fields = area.widget();
            area.verticalScrollBar()->setValue(0);
            QWidget* first = fields->nextInFocusChain();
            while (first != fields &&
                   (!fields->isAncestorOf(first) || !(first->focusPolicy() & Qt::TabFocus) ||
                    !first->isVisible() || !first->isEnabled())) {
                first = first->nextInFocusChain();
            }
            if (first == fields) {
                return;
            }
            first->setFocus(Qt::MouseFocusReason);
            settle();
            QSet<QWidget*> visited;
            while (QWidget* focus = QApplication::focusWidget()) {
                if (!fields->isAncestorOf(focus) || visited.contains(focus)) {
                    break;
                }
                visited.insert(focus);
                const QRect at(focus->mapTo(area.viewport(), QPoint(0, 0)), focus->size());
                if (at.height() <= area.viewport()->height() &&
                    !area.viewport()->rect().contains(at)) {
                    faults << page + u' ' + focus->objectName() + QStringLiteral(" out of sight");
                }
                if (area.verticalScrollBar()->value() > 0 && !followed.contains(page)) {
                    followed << page;
                }
                press(Qt::Key_Tab);
                takeMessages();
            }
        });
        app.messages.script({Answer::No}); // left unsaved
    });
    takeMessages();
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
    EXPECT_GE(followed.size(), 8) << followed.join(u' ').toStdString();
}

// Answers clicked near a page's bottom edge, then saved with Grabar: the
// stored return holds the answers clicked.
TEST_F(PageClicks, TheAnswersClickedNearAPagesEdgeAreStored) {
    struct Case {
        int page; // the identification's tab
        const char* option;
        const char* stored; // the answer's stored row, as "box|answer"
        const char* was;
    };
    const std::vector<Case> cases{
        {0, "OptAlquileres_1", "829|1", "829|0"},
        {1, "OptDonaciones_1", "819|1", "819|0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        QStringList wanted = storedAnswers();
        ASSERT_TRUE(wanted.contains(QString::fromLatin1(c.was)));
        wanted.replace(wanted.indexOf(QString::fromLatin1(c.was)), QString::fromLatin1(c.stored));
        withReturnForm([&](QWidget& form) {
            form.resize(kScrollingSize);
            settle();
            auto* identification = form.findChild<QTabWidget*>(ctl::SSTab2);
            auto* option = form.findChild<QRadioButton*>(QString::fromLatin1(c.option));
            ASSERT_TRUE(identification && option);
            ASSERT_TRUE(test::clickTab(*identification->tabBar(), c.page));
            takeMessages();
            QScrollArea* area = pageOf(*option);
            ASSERT_NE(area, nullptr);
            putAtEdge(*area, *option, Edge::Bottom);
            EXPECT_EQ(pressAndRelease(form, *option, option->mapTo(&form, aimedPoint(*option)),
                                      QString::fromLatin1(c.option)),
                      QStringList());
            takeMessages();
            EXPECT_TRUE(option->isChecked());
            test::clickButton(form, QStringLiteral("&Grabar"));
            takeMessages();
        });
        EXPECT_EQ(storedAnswers(), wanted);
    }
}

} // namespace page_clicks

namespace page_clicks {

// A letter composed from a dead key ("á"), typed into the field that has the
// focus: the input method hands the field the letter whole, without a key.
void composeLetter() {
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("á"));
    QCoreApplication::sendEvent(QApplication::focusWidget(), &commit);
    settle();
}

// Fields of the form's pages, each cut by the bottom or the top edge of its
// page, clicked on their part in sight: the page stays as the press and the
// release meet the field; the first character typed brings it whole into
// sight, whether a key or a letter composed from a dead key (which a name
// of the return takes without its accent, and a number refuses).
TEST_F(PageClicks, AFieldCutByThePagesEdgeComesWholeIntoSightWhenTyped) {
    struct Case {
        const char* field;
        Qt::Key key;          // a key the field takes
        const char* composed; // what the field shows of a composed "á" ("" refused)
    };
    const std::vector<Case> cases{
        {"TxtTelefono", Qt::Key_5, ""},  {"TxtValor_300", Qt::Key_5, ""},
        {"TxtValor_344", Qt::Key_5, ""}, {"txtApellidoRL", Qt::Key_A, "a"},
        {"TxtNombreA", Qt::Key_A, "a"},
    };
    QStringList faults;
    int cut = 0;
    withReturnForm([&](QWidget& form) {
        form.resize(kScrollingSize);
        settle();
        for (const Case& c : cases) {
            for (const Edge edge : {Edge::Bottom, Edge::Top}) {
                for (const bool composed : {false, true}) {
                    const QString how = QString::fromLatin1(c.field) + u' ' + edgeName(edge) +
                                        (composed ? QStringLiteral(", a composed letter")
                                                  : QStringLiteral(", a key"));
                    auto* field = form.findChild<QLineEdit*>(QString::fromLatin1(c.field));
                    QScrollArea* area = field ? pageOf(*field) : nullptr;
                    ASSERT_NE(area, nullptr) << c.field;
                    test::turnToControl(form, *field);
                    takeMessages();
                    ASSERT_TRUE(field->isVisible()) << c.field;
                    // Half the field beyond the edge, if the page scrolls that far.
                    const QRect at(field->mapTo(area->widget(), QPoint(0, 0)), field->size());
                    const int room = area->viewport()->height();
                    const int value = edge == Edge::Bottom
                                          ? at.bottom() + 1 - room - at.height() / 2
                                          : at.top() + at.height() / 2;
                    QScrollBar* bar = area->verticalScrollBar();
                    if (value < bar->minimum() || value > bar->maximum()) {
                        continue;
                    }
                    bar->setValue(value);
                    settle();
                    ++cut;
                    const QPoint inSight(field->width() / 2,
                                         edge == Edge::Bottom ? 2 : field->height() - 3);
                    const QPoint clicked = field->mapTo(&form, inSight);
                    QTest::mousePress(form.windowHandle(), Qt::LeftButton, {}, clicked);
                    QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, clicked);
                    settle();
                    if (QApplication::focusWidget() != field) {
                        faults << how + QStringLiteral(": the click left the focus on ") +
                                      test::focusedName();
                        continue;
                    }
                    if (bar->value() != value) {
                        faults << how + QStringLiteral(": the click scrolled the page");
                    }
                    const QString before = field->text();
                    const int cursor = field->cursorPosition();
                    if (!composed) {
                        press(c.key);
                    } else {
                        composeLetter();
                        const QString letter = QString::fromUtf8(c.composed);
                        const QString wanted = before.left(cursor) + letter + before.mid(cursor);
                        if (field->text() != wanted) {
                            faults << how + QStringLiteral(": shows \"") + field->text() +
                                          QStringLiteral("\", not \"") + wanted + u'"';
                        }
                    }
                    takeMessages();
                    const QRect shown(field->mapTo(area->viewport(), QPoint(0, 0)), field->size());
                    if (!area->viewport()->rect().contains(shown)) {
                        faults << how + QStringLiteral(": typed out of sight");
                    }
                }
            }
        }
        app.messages.script({Answer::No}); // left unsaved
    });
    takeMessages();
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
    EXPECT_GE(cut, 12);
}

} // namespace page_clicks
