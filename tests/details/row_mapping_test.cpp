#include "entry_dialogs.h"
#include "error.h"
#include "row_mapping.h"

#include <QDate>
#include <gtest/gtest.h>

namespace kvr::test {
namespace {

using details::Written;

TEST(RowMapping, AFieldsTextIsWrittenAsItsColumnTells) {
    struct Case {
        Written written;
        QString text;
        QVariant value;
    };
    const Case cases[] = {
        {Written::AsTyped, QStringLiteral(" 0123 "), QStringLiteral(" 0123 ")},
        {Written::Trimmed, QStringLiteral("  PEREZ  "), QStringLiteral("PEREZ")},
        {Written::Amount, QStringLiteral("000150"), QStringLiteral("150")},
        {Written::Amount, QString(), QStringLiteral("0")},
        {Written::Code, QStringLiteral("06"), QStringLiteral("06")},
        {Written::Code, QString(), QVariant()},
        {Written::Code, QStringLiteral("A"), QVariant()},
        {Written::Date, QStringLiteral("15/03/2006"), QDate(2006, 3, 15)},
        {Written::Date, QStringLiteral("__/__/____"), QVariant()},
        {Written::Date, QStringLiteral("31/02/2006"), QVariant()},
        {Written::Year, QStringLiteral("1999"), QStringLiteral("1999")},
        {Written::Year, QStringLiteral("____"), QString()},
        {Written::Number, QStringLiteral("06"), 6},
        {Written::Number, QString(), 0},
    };
    for (const Case& c : cases) {
        const QVariant value = details::writtenValue(c.written, c.text);
        EXPECT_EQ(value.isNull(), c.value.isNull()) << c.text.toStdString();
        if (!c.value.isNull()) {
            EXPECT_EQ(value.toString(), c.value.toString()) << c.text.toStdString();
        }
    }
}

TEST(RowMapping, AColumnTheRowLacksRaisesItemNotFound) {
    const details::ColumnValues row{{QStringLiteral("des_razon"), QStringLiteral("MINERA SUR")},
                                    {QStringLiteral("fec_contrato"), QVariant()}};
    EXPECT_EQ(details::columnText(row, QStringLiteral("DES_RAZON")), QStringLiteral("MINERA SUR"));
    EXPECT_EQ(details::columnText(row, QStringLiteral("fec_contrato")), QString());
    EXPECT_EQ(details::columnDate(row, QStringLiteral("fec_contrato")), QString());
    for (const QString& missing : {QStringLiteral("des_nombres"), QStringLiteral("fec_pago")}) {
        try {
            (void)details::columnText(row, missing);
            ADD_FAILURE() << missing.toStdString();
        } catch (const Error& error) {
            EXPECT_EQ(error.number(), err::ItemNotFound);
        }
        EXPECT_THROW((void)details::columnDate(row, missing), Error);
    }
}

TEST(RowMapping, TheOnlyColumnsNamedAreKeptInTheirOrder) {
    const details::ColumnValues key{{QStringLiteral("casilla"), QStringLiteral("136")},
                                    {QStringLiteral("tip_norma"), 2},
                                    {QStringLiteral("anho_norma"), QStringLiteral("0000")}};
    const details::ColumnValues kept =
        details::onlyColumns(key, {QStringLiteral("TIP_NORMA"), QStringLiteral("casilla")});
    ASSERT_EQ(kept.size(), 2U);
    EXPECT_EQ(kept[0].column, QStringLiteral("casilla"));
    EXPECT_EQ(kept[1].column, QStringLiteral("tip_norma"));
}

// A dialog mapped from its fields locks in Modify exactly the fields of its
// key, and names each key column once.
TEST(RowMapping, TheFieldsLockedInModifyAreTheFieldsOfTheKey) {
    int mapped = 0;
    for (const details::EntryDecl* decl : details::entryDecls()) {
        if (!decl->keyColumns.isEmpty()) {
            continue;
        }
        ++mapped;
        QStringList keyFields;
        for (const details::FieldDecl& field : decl->fields) {
            if (field.column.isKey()) {
                keyFields << field.name;
            }
        }
        QStringList locked = decl->keyFields;
        locked.sort();
        keyFields.sort();
        EXPECT_EQ(locked, keyFields) << decl->dialog.toStdString();
        QStringList columns = details::keyColumnsOf(*decl);
        EXPECT_FALSE(columns.isEmpty()) << decl->dialog.toStdString();
        EXPECT_EQ(columns.removeDuplicates(), 0) << decl->dialog.toStdString();
    }
    EXPECT_GE(mapped, 9);
}

} // namespace
} // namespace kvr::test
