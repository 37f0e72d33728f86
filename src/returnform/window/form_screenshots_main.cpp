// form_screenshots FOLDER: draws every page of the return form, filled from a
// small table of box texts, into FOLDER as PNG files (one per page, named
// after its tab controls and captions). Runs without a screen
// (QT_QPA_PLATFORM=offscreen); scripts/form-screenshots builds and runs it.
#include "form_binder.h"
#include "frm_qzn.h"
#include "frm_qzn_layout.h"
#include "return_control_names.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <cstdio>
#include <vector>

using namespace kvr;

namespace {

// A return of a trading company, as typed: the rest follows from the
// calculations of the form.
struct Typed {
    int box;
    const char* text;
};
const Typed kBoxes[] = {
    // Assets.
    {300, "125,000"},
    {301, "48,500"},
    {302, "3,200"},
    {304, "6,100"},
    {303, "(2,400)"},
    {305, "87,300"},
    {313, "4,150"},
    {317, "210,000"},
    {328, "(63,000)"},
    {325, "12,000"},
    {326, "(4,800)"},
    // Liabilities and equity.
    {331, "5,000"},
    {332, "9,870"},
    {333, "12,400"},
    {335, "61,230"},
    {337, "7,500"},
    {338, "14,200"},
    {344, "250,000"},
    {349, "18,000"},
    {352, "34,350"},
    {354, "29,650"},
    // Income statement.
    {461, "980,000"},
    {462, "(12,000)"},
    {464, "(640,000)"},
    {468, "(96,000)"},
    {469, "(151,400)"},
    {472, "(8,900)"},
    {473, "2,300"},
    {475, "1,650"},
    {486, "(15,300)"},
    {490, "(12,700)"},
    // Income tax, credits and the debt.
    {113, "21,705"},
    {124, "(1,200)"},
    {129, "(500)"},
    {144, "(2,000)"},
    {145, "310"},
    // Complementary information.
    {208, "10412345678"},
    {211, "ABC-123"},
    {289, "3"},
    {290, "2"},
    {291, "12.5"},
};

// A file name from a tab caption: letters and digits, accents dropped.
QString slug(const QString& caption) {
    QString plain;
    for (const QChar c : caption.normalized(QString::NormalizationForm_D)) {
        if (c.unicode() < 128) {
            plain += c;
        }
    }
    plain.remove(u'&');
    return plain.split(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), Qt::SkipEmptyParts)
        .join(u'-');
}

// True when the picture holds more than one colour: the page was drawn.
bool drawn(const QImage& image) {
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7) {
            if (image.pixel(x, y) != first) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: form_screenshots FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "form_screenshots: cannot create %s\n", argv[1]);
        return 1;
    }

    ScriptedMessages messages; // a message the fill may raise is answered and not shown
    SystemClock clock;
    NoBusyState busy;
    AppServices services(messages, clock, busy);
    Session session;
    StatusPanels panels;
    FrmQZN form(services, session, panels);
    FrmQZNModel& model = form.model();
    model.iAccion = 1;
    model.sRuc = QStringLiteral("20100070970");
    model.sRazon = QStringLiteral("COMERCIAL DEMOSTRACION S.A.C.");
    model.controls().field(ctl::txtNumRUC).text = model.sRuc;
    model.controls().field(ctl::TxtRazon).text = model.sRazon;
    model.controls().field(ctl::TxtTelefono).text = QStringLiteral("4421234");
    model.gsTasa = QStringLiteral("30");
    model.controls().frame(ctl::fraNOrden).visible = false; // not a sent return
    for (const Typed& t : kBoxes) {
        model.boxes().setText(t.box, QString::fromLatin1(t.text));
    }
    form.resize(1280, 800);
    form.show();
    form.binder().refresh();
    QCoreApplication::processEvents();

    // A page holding a tab control of its own is drawn page by page of it.
    int pages = 0;
    for (const layout::FormPage& page : layout::everyPage()) {
        QStringList name;
        for (const auto& [tabs, tab] : page.path) {
            model.controls().tabs(tabs).current = tab;
            name << tabs + u'-' + QString::number(tab);
        }
        form.binder().refresh();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const QImage picture = form.grab().toImage();
        const QString file =
            QStringLiteral("%1/%2-%3.png").arg(folder, name.join(u'_'), slug(page.caption));
        if (!drawn(picture) || !picture.save(file)) {
            std::fprintf(stderr, "form_screenshots: page %s was not drawn\n", qPrintable(file));
            return 1;
        }
        std::printf("%s\n", qPrintable(file));
        ++pages;
    }
    return pages > 0 ? 0 : 1;
}
