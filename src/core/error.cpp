#include "error.h"

#include <map>

namespace kvr {

namespace {

const std::map<int, QString>& descriptions() {
    static const std::map<int, QString> table{
        {err::InvalidCall, QStringLiteral("Llamada a procedimiento o argumento no válido")},
        {err::Overflow, QStringLiteral("Desbordamiento")},
        {err::TypeMismatch, QStringLiteral("No coinciden los tipos")},
        {err::FileNotFound, QStringLiteral("No se encontró el archivo")},
        {err::FileAlreadyOpen, QStringLiteral("El archivo ya está abierto")},
    };
    return table;
}

} // namespace

QString standardDescription(int number) {
    const auto& table = descriptions();
    const auto it = table.find(number);
    if (it != table.end()) {
        return it->second;
    }
    return QStringLiteral("Error definido por la aplicación o por el objeto");
}

Error::Error(int number) : Error(number, standardDescription(number)) {}

Error::Error(int number, QString description)
    : std::runtime_error(description.toStdString()), number_(number),
      description_(std::move(description)) {}

} // namespace kvr
