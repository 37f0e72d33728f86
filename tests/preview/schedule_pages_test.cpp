// The schedule pages the preview draws after its annex pages: each on the
// page after the last one, numbered as the preview numbers them, and nothing
// for a box that has no schedule.
#include "preview_fixture.h"
#include "preview_print_job.h"
#include "recording_target.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

struct ScheduleRun {
    PreviewFixture f;
    RecordingTarget target;
    PreviewJob job = f.job();
    ReturnPrintJob schedules{f.db, target, f.util, f.messages, job.printed};

    explicit ScheduleRun(int lastPage) { schedules.giPagina = lastPage; }
};

TEST(SchedulePages, EachBoxDrawsItsPageAfterTheLastOne) {
    struct Case {
        const char* box;
        std::vector<QString> titles; // on the page after the last one, in order
    };
    const Case cases[] = {
        {"317",
         {"VI.-  ASISTENTE DE LA CASILLA 317 (MOVIMIENTO DE INMUEBLES, MAQUINARIA Y  EQUIPO)"}},
        {"328",
         {"VII.-  ASISTENTE DE LA CASILLA 328 (MOV. DE LA DEPREC. ACUMULADA INMUEBLES, "
          "MAQUINARIA Y  EQUIPO)"}},
        {"417",
         {"V.-  ASISTENTE DE LA CASILLA 417 (MOVIMIENTO DE INMUEBLES, MAQUINARIA Y  EQUIPO)",
          "VI.-  ASISTENTE DE LA CASILLA 428 (MOV. DE LA DEPREC. ACUMULADA INMUEBLES, "
          "MAQUINARIA Y  EQUIPO)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        ScheduleRun run(8);
        xxxxxReporteAnexos(run.job, run.schedules, QString::fromLatin1(c.box));
        EXPECT_EQ(run.schedules.giPagina, 9);
        EXPECT_EQ(run.target.pageBreaks, 1);
        std::vector<QString> titles;
        for (const Drawn& d : run.target.drawn) {
            if (d.kind == Drawn::Frame || d.kind == Drawn::Text) {
                EXPECT_EQ(d.page, 9);
            }
            if (d.kind == Drawn::Text && d.bold && d.text.contains(u"ASISTENTE")) {
                titles.push_back(d.text);
            }
        }
        EXPECT_EQ(titles, c.titles);
        EXPECT_TRUE(run.f.sink.lines.isEmpty());
    }

    // Schedule 128 is drawn by the preview itself, through its interpreter.
    ScheduleRun run(8);
    xxxxxReporteAnexos(run.job, run.schedules, QStringLiteral("128"));
    EXPECT_EQ(run.schedules.giPagina, 9);
    EXPECT_TRUE(run.target.drawn.empty());
    EXPECT_TRUE(run.f.sink.lines.contains(
        "pPos|350|890|VII.-  ASISTENTE DE LA CASILLA 128 (Pagos a cuenta mensuales del "
        "Ejercicio)|TRUE|8|9|"));
}

TEST(SchedulePages, ABoxWithoutAScheduleDrawsNothing) {
    for (const char* box : {"317 ", "0317", "", "428", "130"}) {
        SCOPED_TRACE(box);
        ScheduleRun run(8);
        xxxxxReporteAnexos(run.job, run.schedules, QString::fromLatin1(box));
        EXPECT_EQ(run.schedules.giPagina, 8);
        EXPECT_TRUE(run.target.drawn.empty());
        EXPECT_TRUE(run.f.sink.lines.isEmpty());
    }
}

// The preview shows the depreciation rate of schedule 328 as a whole number.
TEST(SchedulePages, TheDepreciationRateIsAWholeNumber) {
    ScheduleRun run(8);
    run.f.store({"FMBWMOVDA_IME|TIP_DOC_D=6|DOC_ID_D=20100066603|PERIODO=2006|FORMULARIO=0QZN|"
                 "semana=1|casilla=328|claseact=3|Deprec=12.5|SaldoFin=100"});
    xxxxxReporteAnexos(run.job, run.schedules, QStringLiteral("328"));
    const std::vector<Drawn> rate = run.target.textsReading(QStringLiteral("13"));
    ASSERT_EQ(rate.size(), 1u);
    EXPECT_EQ(rate[0].x, 3550);
    EXPECT_TRUE(run.target.textsReading(QStringLiteral("12.50")).empty());
}

} // namespace
} // namespace kvr::test
