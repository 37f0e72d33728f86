// The breakdown of box 332: opened by its key, it shows its amounts and
// keeps nothing; each of its buttons and its close box only close it.
#include "details_fixture.h"
#include "entry_test_helpers.h"
#include "form_dispatcher.h"

namespace kvr::test {
namespace {

using details::DetailDialog;

struct TaxPayableDetail : DetailsFixture {
    // Opens the key as a caller would, the user doing `user`; what it hands back.
    QVariant openKey(const std::function<void(DetailDialog&)>& user) {
        scripts.push_back(user);
        return fAbreFormulario(kDeclarant, 1, "frmAnexo332", "", "", false, "", {},
                               app.services.util, app.services.forms);
    }

    // How many rows the database holds, all tables together.
    int rowCount() {
        int count = 0;
        db::Query tables = db().query("SELECT name FROM sqlite_master WHERE type = 'table'");
        while (tables.next()) {
            count += db().scalar("SELECT count(*) FROM \"" + tables.text(0) + "\"").toInt();
        }
        return count;
    }
};

TEST_F(TaxPayableDetail, ItsKeyShowsTheFourAmountsUnderTheirFrame) {
    QStringList rows;
    QString caption;
    QString frame;
    QStringList buttons;
    openKey([&](DetailDialog& d) {
        caption = d.caption();
        frame = d.layout().frameCaption;
        for (const auto& row : d.layout().rows) {
            rows << row.caption + u'=' + row.control;
        }
        for (const QString& button : d.layout().buttons) {
            buttons << button + u'=' + d.controls().definition(button)->text;
        }
        click(d, "CmdCancelar");
    });
    EXPECT_EQ(opened, 1u);
    EXPECT_EQ(caption, "Detalle Casilla 332 - Tributos por Pagar");
    EXPECT_EQ(frame, "Tributos por Pagar");
    EXPECT_EQ(rows, (QStringList{"VELKA=TxtValor_0", "Gobiernos Municipales=TxtValor_1",
                                 "Otros=TxtValor_2", "Total Casilla 332 :=TxtValor_3"}));
    EXPECT_EQ(buttons, (QStringList{"CmdGrabar=&Grabar", "CmdCancelar=&Salir"}));
}

TEST_F(TaxPayableDetail, EveryWayOutClosesWithoutAQuestionOrARow) {
    const int before = rowCount();
    const std::vector<std::function<void(DetailDialog&)>> exits{
        [](DetailDialog& d) { click(d, "CmdGrabar"); },
        [](DetailDialog& d) { click(d, "CmdCancelar"); },
        [](DetailDialog& d) { d.closeByWindow(); },
    };
    for (const auto& exit : exits) {
        bool closed = false;
        const QVariant result = openKey([&](DetailDialog& d) {
            typeInto(d, "TxtValor_0", "1500");
            typeInto(d, "TxtValor_1", "abc25");
            EXPECT_EQ(d.controls().field("TxtValor_1").text, "25") << "only digits are typed";
            exit(d);
            closed = d.closeRequested();
        });
        EXPECT_TRUE(closed);
        EXPECT_EQ(result, QVariant(QString()));
    }
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_EQ(rowCount(), before);
}

} // namespace
} // namespace kvr::test
