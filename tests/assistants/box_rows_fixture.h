#pragma once

#include "assistant_dialog.h"
#include "assistants_fixture.h"
#include "form_dispatcher.h"

#include <QStringList>
#include <QVariantList>

namespace kvr::test {

// The assistants that keep their worksheet as box rows of the return: rows
// of DET and HDET written by hand, the rows read back, the dialogs opened
// through the dispatcher as the return form opens them.
struct BoxRowsFixture : AssistantsFixture {
    void addBoxRow(const QString& casilla, const QString& valor) {
        db().execute("INSERT INTO DET (TIP_DOC_D, Doc_id_d, periodo, Formulario, Casilla, "
                     "i_valor, idcasilla, cNumero) VALUES (6, ?, '2006', '0QZN', ?, ?, '01', "
                     "'000000')",
                     {QString(kDeclarant), casilla, valor});
    }
    void addSentRow(const QString& correl, const QString& casilla, const QString& valor) {
        db().execute("INSERT INTO HDET (TIP_DOC_D, Doc_id_d, periodo, Formulario, Correl, "
                     "Casilla, i_valor, idcasilla, cNumero) VALUES (6, ?, '2006', '0QZN', ?, ?, "
                     "?, '01', '000000')",
                     {QString(kDeclarant), correl, casilla, valor});
    }

    // The return's box rows as "casilla|i_valor", by box.
    QStringList boxRows() {
        QStringList rows;
        db::Query q = db().query("SELECT Casilla, i_valor FROM DET ORDER BY Casilla");
        while (q.next()) {
            rows << q.text(0) + "|" + q.text(1);
        }
        return rows;
    }

    // Opens a key as the return form does for the declarant's return; the
    // next script is the user of the dialog.
    QVariant openKey(const QString& key, int iAccion, const QString& p1 = {},
                     const QString& p2 = {}, const QVariantList& values = {},
                     bool historico = false, const QString& correl = {}) {
        return fAbreFormulario(kDeclarant, iAccion, key, p1, p2, historico, correl, values,
                               app.services.util, app.services.forms);
    }

    // A dialog made as the registry makes it and shown (no script runs).
    std::unique_ptr<assistants::AssistantDialog>
    show(const QString& dialog, std::vector<std::pair<QString, QVariant>> members) {
        auto form = make<assistants::AssistantDialog>(dialog, members);
        form->showModal();
        return form;
    }
};

// Types into an amount field as the user does: it takes the focus, the keys
// go through its filter, and it is left.
inline void typeAmount(details::DetailDialog& dialog, const QString& field, const QString& text) {
    ControlRegistry& controls = dialog.controls();
    controls.raise(field, ControlEvent::GotFocus);
    controls.setFieldText(field, QString());
    typeInto(dialog, field, text);
    controls.raise(field, ControlEvent::LostFocus);
}

} // namespace kvr::test
