/*
 * Presents UbigeoModel as three cascading lists: choosing a department refills the provinces and
 * districts, and choosing a province refills the districts, each time clearing the model's code.
 * Choosing a district sets the code to that district's. Lists are filled with their signals
 * blocked, so refresh can rebuild all three from a saved code without the handlers clearing it.
 */
#include "ubigeo_kvr.h"

#include <QComboBox>
#include <QFormLayout>
#include <QSignalBlocker>

namespace kvr {

namespace {

void fill(QComboBox* list, const std::vector<UbigeoModel::Entry>& entries,
          const QString& selected) {
    // Blocked so that clearing and refilling the list does not reach the handlers in the
    // constructor, which would clear the model's code.
    const QSignalBlocker block(list);
    list->clear();
    // A blank first entry with empty data: with nothing chosen the list yields an empty code, and
    // the lists below it then get no entries but their own blank.
    list->addItem(QString(), QString());
    for (const auto& e : entries) {
        list->addItem(e.name, e.code);
    }
    // findData gives -1 for a code the list does not hold, so the blank entry is chosen instead,
    // as for an empty code or a department the masks filter out.
    list->setCurrentIndex(std::max(0, list->findData(selected)));
}

} // namespace

UbigeoKvr::UbigeoKvr(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("UbigeoKVR1"));
    auto* layout = new QFormLayout(this); // the widget owns the layout and the lists
    departments_ = new ClosedTextComboBox(this);
    provinces_ = new ClosedTextComboBox(this);
    districts_ = new ClosedTextComboBox(this);
    departments_->setObjectName(QStringLiteral("cboDepartamento"));
    provinces_->setObjectName(QStringLiteral("cboProvincia"));
    districts_->setObjectName(QStringLiteral("cboDistrito"));
    layout->addRow(QStringLiteral("Departamento :"), departments_);
    layout->addRow(QStringLiteral("Provincia :"), provinces_);
    layout->addRow(QStringLiteral("Distrito :"), districts_);
    connect(departments_, &QComboBox::currentIndexChanged, this, [this] {
        model_.setCodUbigeo(QString());
        fillProvinces();
    });
    connect(provinces_, &QComboBox::currentIndexChanged, this, [this] {
        model_.setCodUbigeo(QString());
        fillDistricts();
    });
    connect(districts_, &QComboBox::currentIndexChanged, this,
            [this] { model_.setCodUbigeo(districts_->currentData().toString()); });
}

void UbigeoKvr::refresh() {
    showEveryNameWhole();
    const QString code = model_.CodUbigeo();
    fill(departments_, model_.departments(), code.left(2));
    fillProvinces();
    model_.setCodUbigeo(code);
    fill(provinces_, model_.provinces(departments_->currentData().toString()), code.left(4));
    fill(districts_, model_.districts(provinces_->currentData().toString()), code);
    // A saved code whose district is not offered leaves the blank entry chosen, so the model's
    // code becomes empty rather than naming a district the lists do not show.
    model_.setCodUbigeo(districts_->currentData().toString());
}

void UbigeoKvr::showEveryNameWhole() {
    // The provinces and districts are filled anew as a department or a
    // province is chosen: each list is as wide as the longest name it may
    // come to show, so that a choice neither cuts a name nor changes the
    // size of the window.
    QStringList provinces;
    QStringList districts;
    for (const UbigeoModel::Entry& department : model_.departments()) {
        for (const UbigeoModel::Entry& province : model_.provinces(department.code)) {
            provinces << province.name;
            for (const UbigeoModel::Entry& district : model_.districts(province.code)) {
                districts << district.name;
            }
        }
    }
    provinces_->setTextsItMayHold(provinces);
    districts_->setTextsItMayHold(districts);
}

void UbigeoKvr::fillProvinces() {
    fill(provinces_, model_.provinces(departments_->currentData().toString()), QString());
    fillDistricts();
}

void UbigeoKvr::fillDistricts() {
    fill(districts_, model_.districts(provinces_->currentData().toString()), QString());
}

} // namespace kvr
