#pragma once

#include "control_registry.h"

#include <QWidget>

class QComboBox;
class QLineEdit;

namespace kvr {

// The maker's payment-method control as the return form uses it: how the
// debt is paid (in cash "E" or by cheque "C"; any other type, such as the "X"
// the form starts with, shows no choice), the bank code and the cheque number
// of a payment by cheque, and the amount to pay, which only the form writes.
// The bank is chosen from the banks the state offers, never typed: a list of
// "code - name" items after a blank one (no bank). A code the list does not
// offer shows as stored, as an item of its own, so nothing is lost unseen.
// The bank and the cheque are open only while the payment is by cheque.
class FormaDePagoKVR : public QWidget {
    Q_OBJECT
public:
    explicit FormaDePagoKVR(QWidget* parent = nullptr);

    // Shows the control's state; a type the list does not offer shows no
    // choice, a bank it does not offer shows its code alone.
    void setPayment(const PaymentState& payment);
    // What the user chose: the type ("E", "C", or the type shown when the user
    // has not chosen one), the bank code and the cheque number.
    QString tipoPago() const;
    QString codBanco() const;
    QString numCheque() const;
    QString importePagar() const;

signals:
    // The user changed the type, the bank or the cheque.
    void edited();

private:
    void updateChequeFields();
    void showBank(const PaymentState& payment);

    QComboBox* tipo_; // the widgets are owned by the control
    QComboBox* banco_;
    QLineEdit* cheque_;
    QLineEdit* importe_;
    QString shownType_; // a type without an item of its own
};

} // namespace kvr
