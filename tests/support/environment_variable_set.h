#pragma once

#include <QByteArray>
#include <optional>
#include <utility>

namespace kvr::test {

// While it lives, the environment variable `name` of this process (and of
// the programs it starts) holds `value`, or is not set when `value` is
// nullopt; at its end the variable is as it was found, set or not.
class EnvironmentVariableSet {
public:
    EnvironmentVariableSet(QByteArray name, const std::optional<QByteArray>& value)
        : name_(std::move(name)) {
        if (qEnvironmentVariableIsSet(name_.constData())) {
            found_ = qgetenv(name_.constData());
        }
        put(value);
    }
    ~EnvironmentVariableSet() { put(found_); }
    EnvironmentVariableSet(const EnvironmentVariableSet&) = delete;
    EnvironmentVariableSet& operator=(const EnvironmentVariableSet&) = delete;

private:
    void put(const std::optional<QByteArray>& value) const {
        if (value) {
            qputenv(name_.constData(), *value);
        } else {
            qunsetenv(name_.constData());
        }
    }

    QByteArray name_;
    std::optional<QByteArray> found_;
};

} // namespace kvr::test
