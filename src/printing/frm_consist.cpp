#include "frm_consist.h"

#include "button_row.h"
#include "enter_on_button.h"
#include "inconsistencies_printer.h"
#include "text_file.h"
#include "window_placement.h"

#include <QFile>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextOption>
#include <QVBoxLayout>

namespace kvr {

FrmConsist::FrmConsist(AppServices& services, Session& session, QWidget* parent)
    : QDialog(parent), DetailForm(protocol()), services_(services), session_(session) {
    setObjectName(QStringLiteral("FrmConsist"));
    setWindowTitle(QStringLiteral("Inconsistencias detectadas"));
    auto* layout = new QVBoxLayout(this); // the dialog owns its widgets
    layout->addWidget(new QLabel(
        QStringLiteral("En su declaración se han detectado las siguientes inconsistencias :"),
        this));
    list_ = new QTextEdit(this);
    list_->setObjectName(QStringLiteral("TxtPreliminar"));
    list_->setReadOnly(true);
    list_->setFont(QFont(QStringLiteral("Courier New"), 9));
    // A long message is read whole: it takes more lines within the window.
    list_->setLineWrapMode(QTextEdit::WidgetWidth);
    list_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->addWidget(list_);
    addButtonRow(
        layout, this,
        {{QStringLiteral("&Imprimir"), QStringLiteral("CmdImprimir"), [this] { imprimir(); }},
         {QStringLiteral("&Aceptar"), QStringLiteral("CmdGrabar"), [this] { aceptar(); }}});
    // Enter answers with "&Aceptar" unless a button has the focus (which it
    // presses); Escape closes the list as its close box does, without
    // accepting it.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
    }
    findChild<QPushButton*>(QStringLiteral("CmdGrabar"))->setDefault(true);
    resizeWithinScreen(*this, QSize(720, 480));

    QFile file(session.exchange.gsArchivo);
    if (file.open(QIODevice::ReadOnly)) {
        list_->setPlainText(decodeFileText(file.readAll()));
        // The lines a long message wraps into stand indented under its first.
        QTextCursor all(list_->document());
        all.select(QTextCursor::Document);
        QTextBlockFormat hanging;
        const qreal indent = QFontMetricsF(list_->font()).horizontalAdvance(QStringLiteral("  "));
        hanging.setLeftMargin(indent);
        hanging.setTextIndent(-indent);
        all.mergeBlockFormat(hanging);
    } else {
        services_.messages.show(
            MessageBox{QStringLiteral("No se pudo leer el archivo de inconsistencias: ") +
                           session.exchange.gsArchivo,
                       windowTitle(), Buttons::Ok, Icon::Exclamation, 0});
    }
}

void FrmConsist::keyPressEvent(QKeyEvent* event) {
    if (!pressFocusedButton(*this, *event)) {
        QDialog::keyPressEvent(event);
    }
}

const FormProtocol& FrmConsist::protocol() {
    static const FormProtocol declared;
    return declared;
}

void FrmConsist::showModal() {
    exec();
}

QString FrmConsist::text() const {
    return list_->toPlainText();
}

void FrmConsist::imprimir() {
    pImprimeInconsistencias(services_, session_.exchange.gsArchivo);
}

void FrmConsist::aceptar() {
    session_.exchange.gsRespuesta = QStringLiteral("A");
    accept();
}

} // namespace kvr
