// The stored boxes of the identification data: one row a box, read by the
// save and by the load.
#include "identification_boxes.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

namespace kvr {

namespace {

constexpr auto A = StoredScope::Always;
constexpr auto I = StoredScope::IncomeTax;

// Both kinds count as answers: every Answer or Checked row must appear exactly once in
// answersInRestoringOrder, and that function checks this when it is built.
bool isAnswer(const StoredBox& row) {
    return row.kind == StoredKind::Answer || row.kind == StoredKind::Checked;
}

} // namespace

// The table is a function-local static, built once on the first call. Its rows keep their
// addresses for the life of the program, which identificationBox and answersInRestoringOrder
// depend on because they keep pointers to them. A row gives the box number, the control name
// (nullptr for the kinds with no control of their own), the kind and the scope; one row also
// carries a fifth name. A control name may serve two boxes, as with 805 and 5; only box numbers
// must be unique.
const std::vector<StoredBox>& identificationBoxes() {
    using K = StoredKind;
    static const std::vector<StoredBox> rows{
        {2, nullptr, K::Ruc, A},
        {801, "TxtRazon", K::TaxpayerName, A},
        {805, "OptRectifica", K::Answer, A},
        {871, nullptr, K::Rectified, A},
        {5, "OptRectifica", K::Rectifies, A},
        {28, "TxtTelefono", K::Field, A},
        {7, nullptr, K::Period, A},
        {802, "OptBeneficiosTrib", K::Answer, I},
        {199, "cboBeneficiosTrib", K::Code, I},
        {803, "OptTipoCont", K::Answer, I},
        {808, "OptIngAnual", K::Answer, I},
        {210, "cboBaseLegalExonera", K::Code, I},
        {804, "OptConvEstab", K::Answer, I},
        {807, "OptDomiciliado", K::Answer, I},
        {809, "OptUbicAmazonia", K::Answer, I},
        {810, "OptLeyAmazonia", K::Answer, I},
        {860, "OptDomFiscal", K::Answer, I},
        {811, "OptZona", K::Answer, I},
        {812, "TxtUbigeo", K::Location, I},
        {821, "OptActEco", K::Answer, I},
        {217, "OptInafectacion", K::Answer, I},
        {221, "cboBaseLegalInafecta", K::Code, I},
        {819, "OptDonaciones", K::Answer, I},
        {813, "OptContMonExt", K::Answer, I},
        {816, "OptDecPagMonExt", K::Answer, I},
        {822, "OptMineria", K::Answer, I},
        {820, "OptHidrocarburos", K::Answer, I},
        {823, "OptReorganizacion", K::Answer, I},
        {233, "cboTipoReorganizacion", K::Code, I},
        {239, "mkeFechaReorganiza", K::Date, I},
        {824, "OptItan", K::Answer, I},
        {825, "OptItanAnexo", K::Answer, I},
        {826, "chkItanPagos_0", K::Checked, I},
        {828, "chkItanPagos_1", K::Checked, I},
        {829, "OptAlquileres", K::Answer, A},
        {874, "OptMermas", K::Answer, A},
        {873, "OptDesmedros", K::Answer, A},
        {875, "OptRegalias", K::Answer, A},
        {827, "OptPerdidaExtraord", K::Answer, A},
        {137, nullptr, K::RefundChoice, A},
        {878, "OptITF", K::Answer, A},
        {218, "OptOperFinAdmin", K::Answer, A},
        {219, "OptOperAdminFin", K::Answer, A},
        {880, "OptArrastre2005", K::Answer, I, "FrameArrastre2005"},
        {280, "TxtOfReg", K::Field, I},
        {281, "TxtFicha", K::Field, I},
        {282, "TxtFolio", K::Field, I},
        {283, "TxtAsiento", K::Field, I},
        {223, "TxtActFijAmazonia", K::Field, I},
        {599, nullptr, K::PaymentType, A},
        {12, nullptr, K::Cheque, A},
        {15, nullptr, K::Bank, A},
        {721, nullptr, K::Version, A},
        {815, "TxtNombreA", K::Name, I},
        {814, "TxtNombreN", K::Name, I},
        {817, "txtApellidoRL", K::Name, I},
        {818, "txtNombreRL", K::Name, I},
    };
    return rows;
}

// The map is built once from the table and holds pointers into it. A box number listed twice
// throws logic_error during that build, so the first lookup fails instead of one row silently
// hiding the other. Because the initialisation did not complete, the next call tries the build
// again. A number that is not in the table gives nullptr.
const StoredBox* identificationBox(int box) {
    static const std::map<int, const StoredBox*> index = [] {
        std::map<int, const StoredBox*> byBox;
        for (const StoredBox& row : identificationBoxes()) {
            if (!byBox.emplace(row.box, &row).second) {
                throw std::logic_error("box " + std::to_string(row.box) + " is stored twice");
            }
        }
        return byBox;
    }();
    const auto it = index.find(box);
    return it == index.end() ? nullptr : it->second;
}

// The order in which the load restores the answer boxes, resolved to row pointers only once. Each
// listed number must be in the table, must be an Answer or Checked row, and must appear only once.
const std::vector<const StoredBox*>& answersInRestoringOrder() {
    static const std::vector<const StoredBox*> order = [] {
        static const int boxes[] = {803, 808, 804, 807, 821, 810, 809, 860, 811, 829, 217,
                                    819, 813, 816, 802, 822, 820, 823, 824, 825, 826, 828,
                                    874, 873, 875, 827, 878, 218, 219, 880, 805};
        std::vector<const StoredBox*> rows;
        for (const int n : boxes) {
            const StoredBox* row = identificationBox(n);
            // Refusing repeats matters: a number listed twice would count twice and could hide a
            // missing answer from the count check below.
            if (!row || !isAnswer(*row) || std::find(rows.begin(), rows.end(), row) != rows.end()) {
                throw std::logic_error("box " + std::to_string(n) + " is no answer to restore");
            }
            rows.push_back(row);
        }
        // With no repeats and every entry an answer, equal counts make the list a complete
        // ordering of the table's answers: today 31 and 31. A new Answer row that is not listed
        // here gives 32 against 31 and throws.
        const auto answers =
            std::count_if(identificationBoxes().begin(), identificationBoxes().end(), isAnswer);
        if (static_cast<std::size_t>(answers) != rows.size()) {
            throw std::logic_error("an answer is stored that the load does not restore");
        }
        return rows;
    }();
    return order;
}

} // namespace kvr
