// No caption without its field. Every declared entry dialog in its real
// window, at its opening and after each choice a person makes with the keys
// in its lists and with the mouse in its options: no caption stands where
// no field is shown. The choices that hide fields take their captions with
// them, and what shows the item chosen in a list stands beside that list.
#include "caption_rows.h"
#include "detail_window_fixture.h"
#include "entry_dialogs.h"
#include "entry_test_helpers.h"
#include "window_shots.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

namespace kvr::test {
namespace {

using details::EntryDecl;
using Members = std::vector<std::pair<QString, QVariant>>;

// The items of a list a person goes through with the arrow keys: enough for
// every kind of document, partner and name.
constexpr int kItemsTried = 12;

class CaptionRows : public DetailWindowFixture {
protected:
    void SetUp() override { seedCountries(db()); }

    // A new row's members: the declarant, the mode of a new row, the rest
    // empty.
    static Members newRowMembers(const EntryDecl& decl) {
        Members members;
        for (const MemberDecl& member : decl.protocol.members) {
            QVariant value;
            switch (member.type) {
            case MemberType::Text:
                value = member.name == u"sRuc" ? QString(kDeclarant) : QString();
                break;
            case MemberType::Boolean:
                value = false;
                break;
            default:
                value = member.name == u"iAccion" ? decl.mode.newCode : 0;
                break;
            }
            members.emplace_back(member.name, value);
        }
        return members;
    }

    // A new row's members with some of them given.
    static Members newRowMembers(const EntryDecl& decl, const Members& given) {
        Members members = newRowMembers(decl);
        for (auto& [name, value] : members) {
            for (const auto& [givenName, givenValue] : given) {
                if (name == givenName) {
                    value = givenValue;
                }
            }
        }
        return members;
    }

    static void settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }

    void expectNoCaptionAlone(const std::string& after) {
        EXPECT_EQ(captionsWithoutField(*window), QStringList()) << after;
    }

    // Chooses, with the arrow keys, the first item of the list that starts
    // with `text`.
    void pick(const QString& list, const QString& text) {
        auto* combo = window->findChild<QComboBox*>(list);
        ASSERT_NE(combo, nullptr) << list.toStdString();
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Home);
        for (int i = 0; i < combo->count() && !combo->currentText().startsWith(text); ++i) {
            QTest::keyClick(combo, Qt::Key_Down);
        }
        settle();
        ASSERT_TRUE(combo->currentText().startsWith(text))
            << list.toStdString() << ": no item " << text.toStdString();
    }

    void clickOption(const QString& option) {
        auto* button = window->findChild<QRadioButton*>(option);
        ASSERT_NE(button, nullptr) << option.toStdString();
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
        settle();
    }

    // Whether a caption reading `text` is shown.
    bool captionShown(const QString& text) const {
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            if (label->text() == text && label->isVisibleTo(window.get())) {
                return true;
            }
        }
        return false;
    }

    // The widget stands on the row of the list, right of it.
    bool besideTheList(const QString& widget, const QString& list) const {
        const QWidget* shown = window->findChild<QWidget*>(widget);
        const QWidget* combo = window->findChild<QComboBox*>(list);
        if (!shown || !combo || !shown->isVisibleTo(window.get())) {
            return false;
        }
        const QRect at(shown->mapTo(window.get(), QPoint(0, 0)), shown->size());
        const QRect row(combo->mapTo(window.get(), QPoint(0, 0)), combo->size());
        return at.center().y() >= row.top() && at.center().y() <= row.bottom() &&
               at.left() >= row.right();
    }
};

TEST_F(CaptionRows, NoEntryDialogShowsACaptionWithoutItsFieldAfterAnyChoice) {
    for (const EntryDecl* decl : details::entryDecls()) {
        const std::string name = decl->dialog.toStdString();
        SCOPED_TRACE(name);
        openWindow(decl->dialog, newRowMembers(*decl));
        settle();
        expectNoCaptionAlone("at the opening");
        for (QComboBox* combo : window->findChildren<QComboBox*>()) {
            if (!combo->isVisibleTo(window.get()) || !combo->isEnabled()) {
                continue;
            }
            combo->setFocus();
            QTest::keyClick(combo, Qt::Key_Home);
            for (int i = 0; i < std::min(combo->count(), kItemsTried); ++i) {
                QTest::keyClick(combo, Qt::Key_Down);
                settle();
                expectNoCaptionAlone(combo->objectName().toStdString() + " at " +
                                     combo->currentText().toStdString());
            }
        }
        for (QRadioButton* option : window->findChildren<QRadioButton*>()) {
            if (option->isVisibleTo(window.get()) && option->isEnabled()) {
                clickOption(option->objectName());
                expectNoCaptionAlone(option->objectName().toStdString());
            }
        }
        takeMessages();
        window.reset();
        dialog.reset();
    }
}

// The captions a person met alone before: the names of a client with a RUC,
// the business name of a retention named by a person's names.
TEST_F(CaptionRows, ANameChosenShowsTheCaptionsOfItsFieldsOnly) {
    openWindow("frmAsisCasillasEFIng",
               newRowMembers(details::statementDetailEntry(), {{"sCasilla", "301"}}));
    pick("cboDocumento", "06");
    EXPECT_TRUE(captionShown("Razón Social :"));
    for (const char* names : {"Apellido Paterno :", "Apellido Materno :", "Nombres :"}) {
        EXPECT_FALSE(captionShown(names)) << names;
    }
    shootWindow(*window, QStringLiteral("captions-301-ruc"));
    clickOption("optDesc_1");
    EXPECT_FALSE(captionShown("Razón Social :"));
    for (const char* names : {"Apellido Paterno :", "Apellido Materno :", "Nombres :"}) {
        EXPECT_TRUE(captionShown(names)) << names;
    }
    shootWindow(*window, QStringLiteral("captions-301-nombre"));
    expectNoCaptionAlone("a client named by a person's names");
    window.reset();
    dialog.reset();

    openWindow("frmRetDistribucionUtil", newRowMembers(details::retentionEntry()));
    pick("cboDocumento", "06");
    EXPECT_TRUE(captionShown("Razón Social :"));
    clickOption("optDesc_1");
    EXPECT_FALSE(captionShown("Razón Social :"));
    expectNoCaptionAlone("a retention named by a person's names");
    shootWindow(*window, QStringLiteral("captions-retention-nombre"));
}

// What shows the item chosen in a list stands beside it: the country's name
// of a non-domiciled beneficiary, the document type's description of a
// partner.
TEST_F(CaptionRows, TheNameOfTheItemChosenStandsBesideItsList) {
    openWindow("frmNoDomic", newRowMembers(details::nonDomiciledEntry()));
    pick("cboPais", kUsa);
    const auto* country = window->findChild<QLabel*>("lblPais");
    ASSERT_NE(country, nullptr);
    EXPECT_FALSE(country->text().isEmpty());
    EXPECT_TRUE(besideTheList("lblPais", "cboPais"));
    shootWindow(*window, QStringLiteral("captions-nondomiciled-country"));
    window.reset();
    dialog.reset();

    openWindow("frmDetalleSocios", newRowMembers(details::partnerEntry()));
    EXPECT_TRUE(besideTheList("txtDescDoc", "CmbTipDoc245"));
    shootWindow(*window, QStringLiteral("captions-partner"));
}

} // namespace
} // namespace kvr::test
