#include "return_print_job.h"

// The header of the first page: the form's title block, the taxpayer and,
// for a sent return, its control and order numbers. Frames drawn twice are
// written twice, as the page has always been printed.
namespace kvr {

void pCabeceraHoja1(const ReturnPrintJob& job, PrintPage& page) {
    page.text(300, 350, QStringLiteral("VELKA"), true, 16);
    page.text(300, 750, QStringLiteral("DECLARACION"));
    page.text(550, 1100, QStringLiteral("PAGO"));
    page.text(550, 1330, QStringLiteral("QZN"), true, 12);
    page.frame(150, 300, 1700, 1640);
    page.frame(150, 300, 1700, 1640);
    page.text(3000, 400, QStringLiteral("DECLARACION PAGO ANUAL IMPUESTO A LA RENTA"), true, 9);
    page.text(4100, 600, QStringLiteral("TERCERA CATEGORIA"), true, 11);
    page.text(4300, 850, QStringLiteral("Ejercicio gravable 2006"), false, 7);
    page.frame(1700, 300, 8500, 1100);
    page.text(1750, 1170, QStringLiteral("RUC"));
    page.text(3500, 1170, job.printed.ruc, true);
    page.frame(1700, 1100, 3400, 1370);
    page.frame(1700, 1100, 3400, 1370);
    page.frame(3400, 1100, 8500, 1370);
    page.frame(3400, 1100, 8500, 1370);
    page.text(1750, 1450, QStringLiteral("RAZON SOCIAL"));
    page.text(3500, 1450, job.gsRazonSocial, true);
    page.frame(1700, 1370, 3400, 1640);
    page.frame(3400, 1370, 8500, 1640);
    page.text(9000, 400, QStringLiteral("Copia para el"));
    page.text(9000, 700, QStringLiteral("Contribuyente"), false, 9);
    page.frame(8500, 300, 11000, 1100);
    page.frame(8500, 1100, 11000, 1640);
    page.text(8700, 1170, QStringLiteral(" N° DE TELEFONO"));
    page.text(9000, 1450, job.gaCasillas()[28]);
    page.frame(8500, 1100, 11000, 1370);
    if (job.printed.historico) {
        // Each number of ten digits stands clear of its caption.
        page.text(300, 2000, QStringLiteral("Nro. Control:"));
        page.frame(150, 1950, 2800, 2220);
        page.text(1650, 2000, job.util.AjustaNumero(job.gsNumControl, 10));
        page.text(8700, 2000, QStringLiteral("Nro. Orden:"));
        page.text(9850, 2000, job.util.AjustaNumero(job.values.gsNOrden, 10));
        page.frame(8500, 1950, 11000, 2220);
    }
}

} // namespace kvr
