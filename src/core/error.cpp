#include "error.h"

#include "vb_number.h"

#include <map>
#include <new>

namespace kvr {

namespace {

const std::map<int, QString>& descriptions() {
    static const std::map<int, QString> table{
        {err::InvalidCall, QStringLiteral("Llamada a procedimiento o argumento no válido")},
        {err::OutOfMemory, QStringLiteral("Memoria insuficiente")},
        {err::Overflow, QStringLiteral("Desbordamiento")},
        {err::SubscriptOutOfRange, QStringLiteral("Subíndice fuera del intervalo")},
        {err::TypeMismatch, QStringLiteral("No coinciden los tipos")},
        {err::FileNotFound, QStringLiteral("No se encontró el archivo")},
        {err::InternalError, QStringLiteral("Error interno")},
        {err::FileAlreadyOpen, QStringLiteral("El archivo ya está abierto")},
        {err::TableExists, QStringLiteral("La tabla ya existe.")},
        {err::DuplicateKey,
         QStringLiteral("Los cambios solicitados en la tabla no se realizaron correctamente "
                        "porque crearían valores duplicados en el índice, clave principal o "
                        "relación.")},
        {err::FileMissing, QStringLiteral("No se pudo encontrar el archivo de la base de datos.")},
        {err::DiskFull, QStringLiteral("No hay suficiente espacio en el disco.")},
        {err::DiskIo, QStringLiteral("Error de disco o de red.")},
        {err::ReadOnly, QStringLiteral("No se puede actualizar. Base de datos u objeto de sólo "
                                       "lectura.")},
        {err::DatabaseDamaged, QStringLiteral("La base de datos está dañada.")},
        {err::DatabaseLocked,
         QStringLiteral("No se puede abrir la base de datos: otro programa la tiene abierta en "
                        "modo exclusivo o no tiene permiso para usarla.")},
        {err::NullInKey, QStringLiteral("El índice o la clave principal no pueden contener un "
                                        "valor nulo.")},
        {err::UnknownName, QStringLiteral("Pocos parámetros: nombre de campo desconocido.")},
        {err::TableMissing, QStringLiteral("No se encuentra la tabla o consulta de entrada.")},
        {err::SyntaxError, QStringLiteral("Error de sintaxis en la instrucción SQL.")},
        {err::FieldTooSmall,
         QStringLiteral("El campo es demasiado pequeño para aceptar la cantidad de datos que "
                        "intentó agregar.")},
        {err::RecordLocked, QStringLiteral("No se pudo actualizar: la base de datos está "
                                           "bloqueada por otro programa.")},
        {err::ItemNotFound, QStringLiteral("Elemento no encontrado en esta colección.")},
        {err::KeyExists, QStringLiteral("La clave principal ya existe.")},
        {err::NotADatabase, QStringLiteral("Formato de base de datos no reconocido.")},
        {err::NumericOverflow, QStringLiteral("Desbordamiento del campo numérico.")},
        {err::ConstraintMissing, QStringLiteral("No se encuentra la tabla o la restricción.")},
        {err::TableNotFoundForDrop, QStringLiteral("La tabla no existe.")},
        {err::ZeroLength, QStringLiteral("El campo no puede ser una cadena de longitud cero.")},
        {err::ConversionFailed, QStringLiteral("Error de conversión de tipo de datos.")},
        {err::EngineFailure, QStringLiteral("Error del motor de base de datos.")},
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

QString numberedErrorText(const Error& error) {
    return QStringLiteral("Error Número : ") + QString::number(error.number()) + u'\n' +
           error.description();
}

QString describedErrorText(const Error& error) {
    return error.description() + u'\n' + vb::Str(error.number());
}

QString openFailureText(const Error& error, const QString& lockedText) {
    return error.number() == err::DatabaseLocked ? vb::Str(error.number()) + lockedText
                                                 : describedErrorText(error);
}

Error escapedError(const std::exception_ptr& failure) {
    if (!failure) {
        return Error(err::InternalError);
    }
    try {
        std::rethrow_exception(failure);
    } catch (const Error& e) {
        return e;
    } catch (const std::bad_alloc&) {
        return Error(err::OutOfMemory);
    } catch (const std::exception& e) {
        const QString text = QString::fromUtf8(e.what());
        return text.isEmpty() ? Error(err::InternalError) : Error(err::InternalError, text);
    } catch (...) {
        return Error(err::InternalError);
    }
}

Error::Error(int number) : Error(number, standardDescription(number)) {}

Error::Error(int number, QString description)
    : std::runtime_error(description.toStdString()), number_(number),
      description_(std::move(description)) {}

} // namespace kvr
