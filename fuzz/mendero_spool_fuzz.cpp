// The text spool files mendero renders: each input rendered into its plain
// file and onto a printer stand-in, as mendero renders the summary.
#include "input_file.h"
#include "text_spool_printing.h"

#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// A printer that takes every operation.
class NullPrinter final : public kvr::mendero::TextPrintDevice {
public:
    void setFont(const QString&, double, bool, bool, bool) override {}
    void printLine(const QString&) override {}
    void printEmptyLine() override {}
    void newPage() override {}
    void endDocument() override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QTemporaryDir folder;
    static kvr::ScriptedMessages messages;
    // The pending page break outlives a rendering, as it does in the program.
    static kvr::mendero::LineOutput output;
    const QString name = QStringLiteral("RESUMEN.PRN");
    kvr::fuzz::writeInputFile(folder.filePath(name), data, size);
    kvr::mendero::RenderContext context{messages, output, folder.path() + u'/',
                                        [] { return std::make_unique<NullPrinter>(); }};
    for (const QString& target : {QStringLiteral("ARCHIVO"), QStringLiteral("PRINTER")}) {
        if (kvr::mendero::fImprimeArchivo(context, name, target) ==
            kvr::mendero::RenderResult::Missing) {
            kvr::fuzz::fail("a written spool file is missing");
        }
    }
    messages.clear();
    return 0;
}
