// A page of fields held in sight: it follows the focus that a key or the
// program moves, and stays where it is for a click (the control pressed stays
// under the pointer until the release) and for the focus coming back to the
// control it left when the window is active again; a field typed into comes
// whole into sight, also by a letter composed from a dead key.
#include "fields_scroll_area.h"
#include "filtered_line_edit.h"
#include "masked_line_edit.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr int kFields = 30;
constexpr int kTarget = 20; // the field each case brings the focus to

// A window whose page of thirty fields scrolls; the target field has a
// caption with an access key.
struct FieldsPage {
    QDialog dialog;
    QScrollArea* area = new QScrollArea(&dialog);
    QList<kvr::FilteredLineEdit*> fields;

    FieldsPage() {
        auto* content = new QWidget; // owned by the area
        auto* column = new QVBoxLayout(content);
        for (int i = 0; i < kFields; ++i) {
            if (i == kTarget) {
                auto* caption = new QLabel(QStringLiteral("&Campo"), content);
                column->addWidget(caption);
                fields << new kvr::FilteredLineEdit(content);
                caption->setBuddy(fields.last());
            } else {
                fields << new kvr::FilteredLineEdit(content);
            }
            fields.last()->setObjectName(QStringLiteral("field%1").arg(i));
            column->addWidget(fields.last());
        }
        area->setWidget(content);
        area->setWidgetResizable(true);
        auto* layout = new QVBoxLayout(&dialog); // owned by the dialog
        layout->addWidget(area);
        kvr::holdFieldsInSight(*area);
        dialog.resize(300, 200);
        dialog.show();
        dialog.activateWindow();
    }

    kvr::FilteredLineEdit& target() { return *fields[kTarget]; }
    int scrolled() const { return area->verticalScrollBar()->value(); }

    // The target whole in sight, its bottom at the bottom edge of the page.
    void putTargetAtBottomEdge() {
        const QRect at(target().mapTo(area->widget(), QPoint(0, 0)), target().size());
        area->verticalScrollBar()->setValue(at.bottom() + 1 - area->viewport()->height());
    }

    // A window over this one, active, then closed; `meanwhile` runs while it is up.
    void coverAndUncover(const std::function<void()>& meanwhile) {
        QDialog over;
        over.show();
        over.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&over));
        meanwhile();
        over.close();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST(FieldsScrollArea, ThePageFollowsTheFocusKeysAndTheProgramMoveNotAClick) {
    struct Case {
        const char* name;
        std::function<void(FieldsPage&)> arrive;
        bool follows;
    };
    const auto fromBefore = [](FieldsPage& p) -> QWidget& {
        p.fields[kTarget - 1]->setFocus(Qt::MouseFocusReason);
        return *p.fields[kTarget - 1];
    };
    const std::vector<Case> cases{
        {"Tab", [&](FieldsPage& p) { QTest::keyClick(&fromBefore(p), Qt::Key_Tab); }, true},
        {"Shift+Tab",
         [](FieldsPage& p) {
             p.fields[kTarget + 1]->setFocus(Qt::MouseFocusReason);
             QTest::keyClick(p.fields[kTarget + 1], Qt::Key_Backtab, Qt::ShiftModifier);
         },
         true},
        {"Enter, which moves on by a Tab",
         [&](FieldsPage& p) {
             QTest::keyClick(&fromBefore(p), Qt::Key_Return);
             QCoreApplication::processEvents();
         },
         true},
        {"the caption's access key",
         [](FieldsPage& p) {
             p.fields[0]->setFocus(Qt::MouseFocusReason);
             QTest::keyClick(p.fields[0], Qt::Key_C, Qt::AltModifier);
         },
         true},
        {"the program", [](FieldsPage& p) { p.target().setFocus(); }, true},
        {"a click",
         [](FieldsPage& p) {
             const QPoint at = p.target().mapTo(&p.dialog, p.target().rect().center());
             QTest::mousePress(p.dialog.windowHandle(), Qt::LeftButton, {}, at);
             EXPECT_EQ(QApplication::focusWidget(), &p.target()) << "the press";
             QTest::mouseRelease(p.dialog.windowHandle(), Qt::LeftButton, {}, at);
         },
         false},
        {"the window active again, on the control it left",
         [](FieldsPage& p) {
             p.target().setFocus(Qt::MouseFocusReason);
             p.coverAndUncover([] {});
         },
         false},
        {"the window active again, on a control the program chose meanwhile",
         [&](FieldsPage& p) {
             fromBefore(p);
             p.coverAndUncover([&p] { p.target().setFocus(); });
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldsPage page;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page.dialog));
        page.putTargetAtBottomEdge();
        const int before = page.scrolled();
        ASSERT_GT(before, 0);
        c.arrive(page);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), &page.target());
        // Followed, the field comes into sight with room below it.
        EXPECT_EQ(page.scrolled() > before, c.follows) << before << " " << page.scrolled();
    }
}

namespace {

// A window whose page of fields scrolls, one of them of the kind given.
struct TypedPage {
    QDialog dialog;
    QScrollArea* area = new QScrollArea(&dialog);
    QWidget* target = nullptr;

    explicit TypedPage(QWidget* field) {
        auto* content = new QWidget; // owned by the area
        auto* column = new QVBoxLayout(content);
        for (int i = 0; i < kFields; ++i) {
            if (i == kTarget) {
                target = field;
                column->addWidget(field);
            } else {
                column->addWidget(new kvr::FilteredLineEdit(content));
            }
        }
        area->setWidget(content);
        area->setWidgetResizable(true);
        (new QVBoxLayout(&dialog))->addWidget(area); // the layout is owned by the dialog
        kvr::holdFieldsInSight(*area);
        dialog.resize(300, 200);
        dialog.show();
        dialog.activateWindow();
    }

    QRect shown() const { return {target->mapTo(area->viewport(), QPoint(0, 0)), target->size()}; }
    bool wholeInSight() const { return area->viewport()->rect().contains(shown()); }
    int scrolled() const { return area->verticalScrollBar()->value(); }
    // Half of the field below the bottom edge of the page.
    void cutAtBottomEdge() {
        const QRect at(target->mapTo(area->widget(), QPoint(0, 0)), target->size());
        area->verticalScrollBar()->setValue(at.bottom() + 1 - area->viewport()->height() -
                                            at.height() / 2);
    }
};

// A kind of field a page holds, with what a letter composed into it gives.
struct Kind {
    const char* name;
    std::function<QWidget*()> make;
    bool takesTyping;
    QString composed; // what the input method commits ("": not tried, see below)
    QString typed;    // the field's text afterwards
};

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all{
        {"a text field", [] { return new kvr::FilteredLineEdit; }, true, "á", "á"},
        {"a masked date", [] { return new kvr::MaskedLineEdit(QStringLiteral("__/__/____")); },
         true, "á", "__/__/____"},
        {"an editable list",
         [] {
             auto* list = new QComboBox;
             list->setEditable(true);
             list->addItem(QStringLiteral("12"));
             return list;
         },
         true, "á", "12á"},
        {"a text area",
         [] {
             auto* area = new QPlainTextEdit;
             area->setFixedHeight(60);
             return area;
         },
         true, "á", "á"},
        // The toolkit's own line edit takes a composed letter even read-only:
        // the forms' read-only text fields are the row below.
        {"a read-only field",
         [] {
             auto* field = new QLineEdit(QStringLiteral("12"));
             field->setReadOnly(true);
             return field;
         },
         false, "", "12"},
        {"a read-only text field",
         [] {
             auto* field = new kvr::FilteredLineEdit;
             field->setText(QStringLiteral("12"));
             field->setReadOnly(true);
             return field;
         },
         false, "á", "12"},
    };
    return all;
}

// The text a field of one of the kinds shows.
QString textOf(const QWidget& field) {
    if (const auto* line = qobject_cast<const QLineEdit*>(&field)) {
        return line->displayText();
    }
    if (const auto* list = qobject_cast<const QComboBox*>(&field)) {
        return list->currentText();
    }
    if (const auto* area = qobject_cast<const QPlainTextEdit*>(&field)) {
        return area->toPlainText();
    }
    return {};
}

// How the focus comes to the field, the page left where it does not show
// the field whole.
struct Arrival {
    const char* name;
    std::function<void(TypedPage&)> arrive;
};

const std::vector<Arrival>& arrivals() {
    static const std::vector<Arrival> all{
        {"a click on its part in sight",
         [](TypedPage& p) {
             p.cutAtBottomEdge();
             const QPoint at = p.target->mapTo(&p.dialog, QPoint(p.target->width() / 2, 4));
             QTest::mouseClick(p.dialog.windowHandle(), Qt::LeftButton, {}, at);
         }},
        {"its window active again, the page scrolled away",
         [](TypedPage& p) {
             p.target->setFocus(Qt::MouseFocusReason);
             p.area->verticalScrollBar()->setValue(0);
             QDialog over;
             over.show();
             over.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&over));
             over.close();
             p.dialog.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&p.dialog));
         }},
    };
    return all;
}

// Shows the page with its field of the kind given, brings the focus to the
// field as the arrival does and checks that the page does not show it whole.
void arriveAt(TypedPage& page, const Arrival& arrival) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page.dialog));
    arrival.arrive(page);
    QCoreApplication::processEvents();
    ASSERT_TRUE(page.target->hasFocus() || page.target->isAncestorOf(QApplication::focusWidget()));
    ASSERT_FALSE(page.wholeInSight());
}

} // namespace

// Each kind of field that takes typing, cut at the page's edge or scrolled
// out of sight, the focus brought to it by a click on its part in sight or by
// its window active again: the page stays as the focus arrives, and the
// field comes whole into sight with the first key typed (a character or
// Backspace). A field that takes no typing (read-only) leaves the page where
// it is.
TEST(FieldsScrollArea, AFieldComesWholeIntoSightWhenTheUserTypesIntoIt) {
    for (const Kind& kind : kinds()) {
        for (const Arrival& arrival : arrivals()) {
            for (const Qt::Key key : {Qt::Key_1, Qt::Key_Backspace}) {
                SCOPED_TRACE(std::string(kind.name) + ", " + arrival.name +
                             (key == Qt::Key_1 ? ", 1" : ", Backspace"));
                TypedPage page(kind.make());
                arriveAt(page, arrival);
                const int before = page.scrolled();
                QTest::keyClick(QApplication::focusWidget(), key);
                QCoreApplication::processEvents();
                if (kind.takesTyping) {
                    EXPECT_TRUE(page.wholeInSight()) << page.shown().y() << " " << page.scrolled();
                } else {
                    EXPECT_EQ(page.scrolled(), before);
                }
            }
        }
    }
}

// The same fields, a letter composed from a dead key typed into each (the
// input method hands the field the letter without a key press): the field
// comes whole into sight with it, and shows the letter typed (a masked date,
// which takes digits only, none). A read-only field takes none and leaves
// the page where it is.
TEST(FieldsScrollArea, AFieldComesWholeIntoSightWhenALetterIsComposedIntoIt) {
    for (const Kind& kind : kinds()) {
        if (kind.composed.isEmpty()) {
            continue;
        }
        for (const Arrival& arrival : arrivals()) {
            SCOPED_TRACE(std::string(kind.name) + ", " + arrival.name);
            TypedPage page(kind.make());
            arriveAt(page, arrival);
            const int before = page.scrolled();
            QInputMethodEvent commit;
            commit.setCommitString(kind.composed);
            QCoreApplication::sendEvent(QApplication::focusWidget(), &commit);
            QCoreApplication::processEvents();
            EXPECT_EQ(textOf(*page.target).toStdString(), kind.typed.toStdString());
            if (kind.takesTyping) {
                EXPECT_TRUE(page.wholeInSight()) << page.shown().y() << " " << page.scrolled();
            } else {
                EXPECT_EQ(page.scrolled(), before);
            }
        }
    }
}
