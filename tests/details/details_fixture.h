#pragma once

#include "clock.h"
#include "cp1252.h"
#include "detail_dialog.h"
#include "register_details.h"
#include "test_services.h"
#include "upgraded_database.h"

#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <vector>

namespace kvr::test {

inline constexpr auto kDeclarant = "20100066603";
// A valid RUC, not the declarant's; a valid DNI; the country code of the
// United States.
inline constexpr auto kCompany = "20100047218";
inline constexpr auto kDni = "12345678";
inline constexpr auto kUsa = "9249";
// What a dialog asks when it is left with changes, and what a list's dialog
// says of a row whose key is already stored.
inline constexpr auto kLeaveQuestion =
    "¿El formulario ha sido modificado, desea guardar los cambios?";
inline constexpr auto kDuplicate = "Ya se registró el dato.";

// A return's database after upgrado, scripted message boxes and every detail
// dialog registered with a scripted presenter: each dialog opened runs the
// next script of `scripts` (in the order the dialogs open) as its user.
struct DetailsFixture : ::testing::Test {
    UpgradedDatabase database;
    TestServices app;
    // "Today" of the dialogs: a fixed day after the period.
    FixedClock fixedClock{QDateTime(QDate(2007, 3, 15), QTime(10, 0))};
    std::vector<std::function<void(details::DetailDialog&)>> scripts;
    std::size_t opened = 0;
    // The return form shown (none unless a test sets it) and the clock,
    // handed to the dialogs opened after they are set.
    ReturnFormLink* returnForm = nullptr;
    const Clock* clock = &fixedClock;
    // What the return form hands over beside the members (gsCodCuenta, ...).
    ReturnExchange exchange;

    DetailsFixture() {
        details::registerDetailDialogs(app.services.forms, servicesFactory(), presenter());
    }

    // What each dialog opened is given, made afresh at each opening.
    std::function<details::DetailServices()> servicesFactory() {
        return [this] {
            details::DetailServices services{database.db(), app.messages, app.services.util,
                                             app.busy, app.services.forms};
            services.returnForm = returnForm;
            services.exchange = &exchange;
            services.clock = clock;
            return services;
        };
    }

    // Runs the next script as the user of each dialog shown.
    details::DetailDialog::Presenter presenter() {
        return [this](details::DetailDialog& dialog) {
            if (opened < scripts.size()) {
                scripts[opened++](dialog);
            }
        };
    }

    db::Database& db() { return database.db(); }

    // A dialog made as the registry makes it (not shown), with its members set.
    template <typename T = details::DetailDialog>
    std::unique_ptr<T> make(const QString& dialog,
                            const std::vector<std::pair<QString, QVariant>>& members) {
        std::unique_ptr<T> form = app.services.forms.createAs<T>(dialog);
        EXPECT_TRUE(form) << dialog.toStdString();
        for (const auto& [name, value] : members) {
            form->setMember(name, value);
        }
        return form;
    }

    // The messages shown since the last call, as their texts.
    QStringList takeMessages() {
        QStringList texts;
        for (const MessageBox& box : app.messages.shown()) {
            texts << box.text;
        }
        app.messages.clear();
        return texts;
    }
};

// Types a text into a field as the user's keys would: each character goes
// through the field's key filter and, when kept, is inserted within the
// field's length limit. Enter ("\r") is consumed, as the window does.
inline void typeInto(ControlRegistry& controls, const QString& field, const QString& text) {
    for (const QChar c : text) {
        const int key = c == u'\r' ? 13 : cp1252::encodeChar(c);
        const int kept = controls.filterKey(field, key);
        if (kept == 0 || kept == 13) {
            continue;
        }
        QString current = controls.field(field).text;
        if (kept == 8) {
            current.chop(1);
        } else {
            const int limit = controls.field(field).maxLength;
            if (limit > 0 && current.size() >= limit) {
                continue;
            }
            current += cp1252::decodeChar(static_cast<unsigned char>(kept));
        }
        controls.setFieldText(field, current);
    }
}
inline void typeInto(details::DetailDialog& dialog, const QString& field, const QString& text) {
    typeInto(dialog.controls(), field, text);
}

// Fills a mining or hydrocarbons statement so that it passes every check of
// its dialog: its number, a name, the balance, sales, a cost and the rate
// on line `rateLine`.
inline void typeValidStatement(details::DetailDialog& d, const QString& number, int rateLine) {
    const auto line = [](int n) { return QStringLiteral("TxtValor") + QString::number(n); };
    typeInto(d, line(0), number);
    typeInto(d, line(1), "NOMBRE");
    typeInto(d, line(5), "1000");
    typeInto(d, line(6), "600");
    typeInto(d, line(7), "400");
    typeInto(d, line(8), "10000");
    typeInto(d, line(9), "1500");
    typeInto(d, line(rateLine), "30");
}

// Types over a masked date ("__/__/____"): each digit takes the next prompt.
inline void typeDate(details::DetailDialog& dialog, const QString& field, const QString& digits) {
    ControlRegistry& controls = dialog.controls();
    for (const QChar c : digits) {
        QString current = controls.field(field).text;
        const auto at = current.indexOf(u'_');
        if (at < 0) {
            break;
        }
        current[at] = c;
        controls.setFieldText(field, current);
    }
}

inline void click(details::DetailDialog& dialog, const QString& button) {
    dialog.controls().raise(button, ControlEvent::Click);
}

} // namespace kvr::test
