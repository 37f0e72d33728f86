#pragma once

#include <QString>

// The names of the controls through which a detail dialog names someone: the
// identity document's type, the type's name and the number, and the name
// block (the choice between a business name and a person's surnames and
// names). Every dialog that shows them, and the usual identity checks, use
// these names; the trust's two parties have controls of their own.
namespace kvr::details::identity {

inline const QString kDocumentType = QStringLiteral("cboDocumento");
inline const QString kDocumentTypeName = QStringLiteral("txtDescDoc");
inline const QString kDocumentNumber = QStringLiteral("txtNumDoc");
inline const QString kNameChoice = QStringLiteral("optDesc");
inline const QString kBusinessName = QStringLiteral("TxtRazon");
inline const QString kPaternalSurname = QStringLiteral("TxtApePat");
inline const QString kMaternalSurname = QStringLiteral("txtApeMat");
inline const QString kGivenNames = QStringLiteral("txtNombre1");

} // namespace kvr::details::identity
