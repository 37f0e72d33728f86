#pragma once

#include "messages.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace kvr {

// Message boxes shown as modal QMessageBox windows with Spanish button captions.
class QtMessages final : public Messages {
public:
    explicit QtMessages(QWidget* parent = nullptr) : parent_(parent) {}
    Answer show(const MessageBox& box) override;

private:
    QPointer<QWidget> parent_;
};

// The service a program uses: the scripted file mode when KVR_MESSAGES is set,
// real boxes otherwise.
std::unique_ptr<Messages> makeMessages(QWidget* parent = nullptr);

} // namespace kvr
