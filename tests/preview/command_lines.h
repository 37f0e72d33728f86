#pragma once

#include "preview_command.h"

#include <QStringList>

// A sink that keeps the commands it is handed as lines written the way the
// preview's spool lines are: "pPos|x|y|text|TRUE|size|page|" (or "False"),
// "pCuadro|x1|y1|x2|y2|page|", "pNuevaHoja"; the header as "Cabecera|count"
// and the end as "Fin".
namespace kvr::test {

class RecordingSink final : public CommandSink {
public:
    void pImpritext(const PreviewCommand& command) override {
        QString line = command.verb;
        for (qsizetype i = 0; i < command.args.size(); ++i) {
            const QVariant& arg = command.args.at(i);
            const bool boldField = command.verb == u"pPos" && i == 3;
            line += u'|';
            line += boldField ? (arg.toBool() ? QStringLiteral("TRUE") : QStringLiteral("False"))
                              : arg.toString();
        }
        if (command.verb == u"pPos" || command.verb == u"pCuadro") {
            line += u'|';
        }
        lines << line;
    }

    QStringList lines;
};

} // namespace kvr::test
