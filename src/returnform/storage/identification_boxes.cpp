// The stored boxes of the identification data: one row a box, read by the
// save and by the load.
#include "identification_boxes.h"

#include "return_control_names.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

namespace kvr {

namespace {

constexpr auto A = StoredScope::Always;
constexpr auto I = StoredScope::IncomeTax;

// Answer and Checked rows are both restored with the answers, so this test decides which rows must
// appear in the restoring order and which rows are counted against it.
bool isAnswer(const StoredBox& row) {
    return row.kind == StoredKind::Answer || row.kind == StoredKind::Checked;
}

} // namespace

// The table is built once, on the first call, and lives for the rest of the run. identificationBox
// and answersInRestoringOrder keep pointers into it, which stay valid only because the vector is
// never changed after it is built.
const std::vector<StoredBox>& identificationBoxes() {
    using K = StoredKind;
    static const std::vector<StoredBox> rows{
        {2, {}, K::Ruc, A},
        {801, ctl::TxtRazon, K::TaxpayerName, A},
        {805, ctl::OptRectifica, K::Answer, A},
        {871, {}, K::Rectified, A},
        {5, ctl::OptRectifica, K::Rectifies, A},
        {28, ctl::TxtTelefono, K::Field, A},
        {7, {}, K::Period, A},
        {802, ctl::OptBeneficiosTrib, K::Answer, I},
        {199, ctl::cboBeneficiosTrib, K::Code, I},
        {803, ctl::OptTipoCont, K::Answer, I},
        {808, ctl::OptIngAnual, K::Answer, I},
        {210, ctl::cboBaseLegalExonera, K::Code, I},
        {804, ctl::OptConvEstab, K::Answer, I},
        {807, ctl::OptDomiciliado, K::Answer, I},
        {809, ctl::OptUbicAmazonia, K::Answer, I},
        {810, ctl::OptLeyAmazonia, K::Answer, I},
        {860, ctl::OptDomFiscal, K::Answer, I},
        {811, ctl::OptZona, K::Answer, I},
        {812, ctl::TxtUbigeo, K::Location, I},
        {821, ctl::OptActEco, K::Answer, I},
        {217, ctl::OptInafectacion, K::Answer, I},
        {221, ctl::cboBaseLegalInafecta, K::Code, I},
        {819, ctl::OptDonaciones, K::Answer, I},
        {813, ctl::OptContMonExt, K::Answer, I},
        {816, ctl::OptDecPagMonExt, K::Answer, I},
        {822, ctl::OptMineria, K::Answer, I},
        {820, ctl::OptHidrocarburos, K::Answer, I},
        {823, ctl::OptReorganizacion, K::Answer, I},
        {233, ctl::cboTipoReorganizacion, K::Code, I},
        {239, ctl::mkeFechaReorganiza, K::Date, I},
        {824, ctl::OptItan, K::Answer, I},
        {825, ctl::OptItanAnexo, K::Answer, I},
        {826, ctl::chkItanPagos[0], K::Checked, I},
        {828, ctl::chkItanPagos[1], K::Checked, I},
        {829, ctl::OptAlquileres, K::Answer, A},
        {874, ctl::OptMermas, K::Answer, A},
        {873, ctl::OptDesmedros, K::Answer, A},
        {875, ctl::OptRegalias, K::Answer, A},
        {827, ctl::OptPerdidaExtraord, K::Answer, A},
        {137, {}, K::RefundChoice, A},
        {878, ctl::OptITF, K::Answer, A},
        {218, ctl::OptOperFinAdmin, K::Answer, A},
        {219, ctl::OptOperAdminFin, K::Answer, A},
        {880, ctl::OptArrastre2005, K::Answer, I, ctl::FrameArrastre2005},
        {280, ctl::TxtOfReg, K::Field, I},
        {281, ctl::TxtFicha, K::Field, I},
        {282, ctl::TxtFolio, K::Field, I},
        {283, ctl::TxtAsiento, K::Field, I},
        {223, ctl::TxtActFijAmazonia, K::Field, I},
        {599, {}, K::PaymentType, A},
        {12, {}, K::Cheque, A},
        {15, {}, K::Bank, A},
        {721, {}, K::Version, A},
        {815, ctl::TxtNombreA, K::Name, I},
        {814, ctl::TxtNombreN, K::Name, I},
        {817, ctl::txtApellidoRL, K::Name, I},
        {818, ctl::txtNombreRL, K::Name, I},
    };
    return rows;
}

// The map from box number to row is built once, on the first lookup. A box number that appears
// twice in the table throws logic_error there, so a duplicated row fails at once instead of one
// row silently hiding the other. A number that is not in the table, such as 3, gives nullptr.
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

const std::vector<const StoredBox*>& answersInRestoringOrder() {
    static const std::vector<const StoredBox*> order = [] {
        // This is the load's order of selections: 31 boxes, with box 805 taken last. Every entry
        // must be an Answer or Checked row of the table, and each may appear only once.
        static const int boxes[] = {803, 808, 804, 807, 821, 810, 809, 860, 811, 829, 217,
                                    819, 813, 816, 802, 822, 820, 823, 824, 825, 826, 828,
                                    874, 873, 875, 827, 878, 218, 219, 880, 805};
        std::vector<const StoredBox*> rows;
        for (const int n : boxes) {
            const StoredBox* row = identificationBox(n);
            // There are three refusals here: a box that is not in the table, a box whose kind is
            // not an answer, and a box listed a second time.
            if (!row || !isAnswer(*row) || std::find(rows.begin(), rows.end(), row) != rows.end()) {
                throw std::logic_error("box " + std::to_string(n) + " is no answer to restore");
            }
            rows.push_back(row);
        }
        // The list holds no duplicates and only answer rows, so equal counts prove that every
        // answer in the table is restored. For example, adding an Answer row for box 900 to the
        // table without listing it here gives 32 against 31, and the first call throws.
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
