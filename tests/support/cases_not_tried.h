#pragma once

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace kvr::test {

// The cases of a table that this machine could not make (a disk this user
// may not mount, a file that cannot be made read-only). Each is noted as the
// test passes it by; skipIfAny(), at the end of the test, marks the test
// skipped and names them, so that a run that never tried them does not read
// as a pass. The cases that ran still fail the test when they fail.
class CasesNotTried {
public:
    void note(const QString& name, const QString& why) {
        notTried_ << name + QStringLiteral(" (") + why + u')';
    }
    void skipIfAny() const {
        if (!notTried_.isEmpty()) {
            GTEST_SKIP() << "not tried here: "
                         << notTried_.join(QStringLiteral("; ")).toStdString();
        }
    }

private:
    QStringList notTried_;
};

} // namespace kvr::test
