#include "beside_the_database.h"

#include "error.h"
#include "non_regular_files.h"
#include "small_disk.h"

#include <QDir>
#include <gtest/gtest.h>

namespace kvr::test {

namespace {

// What the refusal calls each thing that is no file at the journal's place.
QString toldAs(const QString& what) {
    if (what == u"a pipe") {
        return QStringLiteral("una tubería (FIFO)");
    }
    if (what == u"a folder") {
        return QStringLiteral("una carpeta");
    }
    return QStringLiteral("un enlace simbólico");
}

} // namespace

std::vector<BesideCase> besideCases() {
    std::vector<BesideCase> cases{
        {"a save cut short, then the disk read-only",
         [](const QString& folder, const MakeDatabase& make, std::shared_ptr<void>& keep,
            CasesNotTried& notTried) -> std::optional<Refusal> {
             auto disk = std::make_shared<MountedDisk>(folder, 0, "size=16m,mode=0777");
             if (!disk->mounted()) {
                 notTried.note(QStringLiteral("a read-only disk"),
                               QStringLiteral("this user may not mount a disk"));
                 return std::nullopt;
             }
             const QString path = folder + "kvr.db";
             make(path, 0);
             interruptCommit(path, QStringLiteral("CLAVES"), CutAt::AfterTheFirstPage);
             EXPECT_TRUE(disk->remountReadOnly());
             keep = disk;
             return Refusal{
                 QStringLiteral(
                     "La base de datos %1 está en un disco o una carpeta de solo lectura, y junto "
                     "a ella quedó el diario %1-journal de una grabación que se interrumpió: esa "
                     "grabación solo se deshace donde se pueda escribir, y hasta entonces la base "
                     "de datos guarda media grabación. Pida que ese disco se monte para escritura, "
                     "o copie la carpeta entera, con la base de datos y su diario juntos, a un "
                     "disco en que se pueda escribir, y vuelva a intentarlo allí. No copie la base "
                     "de datos sola.")
                     .arg(path),
                 err::ReadOnly};
         }},
    };
    for (const NonRegularFile& thing : nonRegularFiles()) {
        const QString what = QString::fromLatin1(thing.what);
        cases.push_back(
            {thing.what,
             [thing, what](const QString& folder, const MakeDatabase& make, std::shared_ptr<void>&,
                           CasesNotTried&) -> std::optional<Refusal> {
                 const QString path = folder + "kvr.db";
                 make(path, 0);
                 EXPECT_TRUE(thing.make(path + "-journal"));
                 return Refusal{
                     QStringLiteral(
                         "La base de datos %1 no se abrió: en el lugar de su diario, %1-journal, "
                         "hay %2, no un archivo. Cada grabación escribe allí su diario, y lo que "
                         "hay en ese lugar no se abre ni se toca. Muévalo a otra carpeta, sin "
                         "tocar la base de datos, y vuelva a intentarlo.")
                         .arg(path, toldAs(what)),
                     err::PathFileAccess};
             }});
    }
    return cases;
}

void forEachBesideCase(const QString& root, const MakeDatabase& make, CasesNotTried& notTried,
                       const std::function<void(const QString& folder, const Refusal&)>& check) {
    int cases = 0;
    for (const BesideCase& c : besideCases()) {
        SCOPED_TRACE(c.what);
        const QString folder = root + QStringLiteral("junto%1/").arg(++cases);
        ASSERT_TRUE(QDir().mkpath(folder));
        std::shared_ptr<void> keep;
        if (const std::optional<Refusal> refusal = c.arrange(folder, make, keep, notTried)) {
            check(folder, *refusal);
        }
    }
}

} // namespace kvr::test
