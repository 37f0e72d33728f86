// The reference rows of the demo installation's host database, as data.
// upgrado writes banks "09" and "53" and the UIT of 2004 to 2006 on every run;
// they are left out here so that each row has one writer.
#include "demo_reference.h"

namespace kvr::host {

namespace {

// PARAM 004: Funcion of 61 characters, the long name in 1-36 and the short name
// in 38-49, then the numeric fields that only the host reads (the same values
// as upgrado's two banks).
struct Bank {
    const char* code;
    const char* longName;
    const char* shortName;
};

constexpr Bank kBanks[] = {
    {"02", "BANCO DE CREDITO DEL PERU", "BCP"},
    {"03", "BANCO INTERNACIONAL DEL PERU", "INTERBANK"},
    {"07", "CITIBANK DEL PERU S.A.", "CITIBANK"},
    {"11", "BBVA BANCO CONTINENTAL", "CONTINENTAL"},
    {"18", "BANCO DE LA NACION", "NACION"},
    {"23", "BANCO DE COMERCIO", "COMERCIO"},
    {"35", "BANCO FINANCIERO DEL PERU", "FINANCIERO"},
    {"38", "BANCO INTERAMERICANO DE FINANZAS", "BANBIF"},
    {"43", "BANCO DEL TRABAJO", "TRABAJO"},
    {"49", "MIBANCO", "MIBANCO"},
};

// PARAM 976: the four-digit code and the name (at most 27 characters, the
// narrowest cut a reader takes). 9589 is Peru, left out of the country lists
// by their readers; 9149, 9211 and 9764 are the countries that the
// non-domiciled expense entry treats apart.
struct Country {
    const char* code;
    const char* name;
};

constexpr Country kCountries[] = {
    {"9013", "AFGANISTAN"},
    {"9017", "ALBANIA"},
    {"9023", "ALEMANIA"},
    {"9026", "ARMENIA"},
    {"9027", "ARUBA"},
    {"9029", "BOSNIA Y HERZEGOVINA"},
    {"9031", "BURKINA FASO"},
    {"9037", "ANDORRA"},
    {"9040", "ANGOLA"},
    {"9041", "ANGUILA"},
    {"9043", "ANTIGUA Y BARBUDA"},
    {"9047", "ANTILLAS HOLANDESAS"},
    {"9053", "ARABIA SAUDITA"},
    {"9059", "ARGELIA"},
    {"9063", "ARGENTINA"},
    {"9069", "AUSTRALIA"},
    {"9072", "AUSTRIA"},
    {"9074", "AZERBAIYAN"},
    {"9077", "BAHAMAS"},
    {"9080", "BAHREIN"},
    {"9081", "BANGLADESH"},
    {"9083", "BARBADOS"},
    {"9087", "BELGICA"},
    {"9088", "BELICE"},
    {"9090", "BERMUDAS"},
    {"9091", "BELARUS"},
    {"9093", "MYANMAR"},
    {"9097", "BOLIVIA"},
    {"9101", "BOTSWANA"},
    {"9105", "BRASIL"},
    {"9108", "BRUNEI DARUSSALAM"},
    {"9111", "BULGARIA"},
    {"9115", "BURUNDI"},
    {"9119", "BUTAN"},
    {"9127", "CABO VERDE"},
    {"9137", "ISLAS CAIMAN"},
    {"9141", "CAMBOYA"},
    {"9145", "CAMERUN"},
    {"9149", "CANADA"},
    {"9159", "SANTA SEDE (VATICANO)"},
    {"9169", "COLOMBIA"},
    {"9173", "COMORAS"},
    {"9177", "CONGO"},
    {"9183", "ISLAS COOK"},
    {"9187", "COREA DEL NORTE"},
    {"9190", "COREA DEL SUR"},
    {"9193", "COSTA DE MARFIL"},
    {"9196", "COSTA RICA"},
    {"9198", "CROACIA"},
    {"9199", "CUBA"},
    {"9203", "CHAD"},
    {"9211", "CHILE"},
    {"9215", "CHINA"},
    {"9218", "TAIWAN"},
    {"9221", "CHIPRE"},
    {"9229", "BENIN"},
    {"9232", "DINAMARCA"},
    {"9235", "DOMINICA"},
    {"9239", "ECUADOR"},
    {"9240", "EGIPTO"},
    {"9242", "EL SALVADOR"},
    {"9243", "ERITREA"},
    {"9244", "EMIRATOS ARABES UNIDOS"},
    {"9245", "ESPAÑA"},
    {"9246", "ESLOVAQUIA"},
    {"9247", "ESLOVENIA"},
    {"9249", "ESTADOS UNIDOS"},
    {"9251", "ESTONIA"},
    {"9253", "ETIOPIA"},
    {"9267", "FILIPINAS"},
    {"9271", "FINLANDIA"},
    {"9275", "FRANCIA"},
    {"9281", "GABON"},
    {"9285", "GAMBIA"},
    {"9287", "GEORGIA"},
    {"9289", "GHANA"},
    {"9293", "GIBRALTAR"},
    {"9297", "GRANADA"},
    {"9301", "GRECIA"},
    {"9305", "GROENLANDIA"},
    {"9309", "GUADALUPE"},
    {"9313", "GUAM"},
    {"9317", "GUATEMALA"},
    {"9325", "GUAYANA FRANCESA"},
    {"9327", "GUERNSEY"},
    {"9329", "GUINEA"},
    {"9331", "GUINEA ECUATORIAL"},
    {"9334", "GUINEA-BISSAU"},
    {"9337", "GUYANA"},
    {"9341", "HAITI"},
    {"9345", "HONDURAS"},
    {"9351", "HONG KONG"},
    {"9355", "HUNGRIA"},
    {"9361", "INDIA"},
    {"9365", "INDONESIA"},
    {"9369", "IRAK"},
    {"9372", "IRAN"},
    {"9375", "IRLANDA"},
    {"9378", "ISLA DE MAN"},
    {"9379", "ISLANDIA"},
    {"9383", "ISRAEL"},
    {"9386", "ITALIA"},
    {"9391", "JAMAICA"},
    {"9399", "JAPON"},
    {"9401", "JERSEY"},
    {"9403", "JORDANIA"},
    {"9406", "KAZAJSTAN"},
    {"9410", "KENIA"},
    {"9411", "KIRIBATI"},
    {"9412", "KIRGUISTAN"},
    {"9413", "KUWAIT"},
    {"9420", "LAOS"},
    {"9426", "LESOTHO"},
    {"9429", "LETONIA"},
    {"9431", "LIBANO"},
    {"9434", "LIBERIA"},
    {"9438", "LIBIA"},
    {"9440", "LIECHTENSTEIN"},
    {"9443", "LITUANIA"},
    {"9445", "LUXEMBURGO"},
    {"9447", "MACAO"},
    {"9448", "MACEDONIA"},
    {"9450", "MADAGASCAR"},
    {"9455", "MALASIA"},
    {"9458", "MALAWI"},
    {"9461", "MALDIVAS"},
    {"9464", "MALI"},
    {"9467", "MALTA"},
    {"9469", "ISLAS MARIANAS DEL NORTE"},
    {"9472", "ISLAS MARSHALL"},
    {"9474", "MARRUECOS"},
    {"9477", "MARTINICA"},
    {"9485", "MAURICIO"},
    {"9488", "MAURITANIA"},
    {"9493", "MEXICO"},
    {"9494", "MICRONESIA"},
    {"9496", "MOLDAVIA"},
    {"9497", "MONGOLIA"},
    {"9498", "MONACO"},
    {"9501", "MONTSERRAT"},
    {"9505", "MOZAMBIQUE"},
    {"9507", "NAMIBIA"},
    {"9508", "NAURU"},
    {"9517", "NEPAL"},
    {"9521", "NICARAGUA"},
    {"9525", "NIGER"},
    {"9528", "NIGERIA"},
    {"9538", "NORUEGA"},
    {"9542", "NUEVA CALEDONIA"},
    {"9545", "PAPUA NUEVA GUINEA"},
    {"9548", "NUEVA ZELANDA"},
    {"9551", "VANUATU"},
    {"9556", "OMAN"},
    {"9573", "PAISES BAJOS"},
    {"9576", "PAKISTAN"},
    {"9578", "PALAOS"},
    {"9579", "PALESTINA"},
    {"9580", "PANAMA"},
    {"9586", "PARAGUAY"},
    {"9589", "PERU"},
    {"9599", "POLINESIA FRANCESA"},
    {"9603", "POLONIA"},
    {"9607", "PORTUGAL"},
    {"9611", "PUERTO RICO"},
    {"9618", "QATAR"},
    {"9628", "REINO UNIDO"},
    {"9640", "REPUBLICA CENTROAFRICANA"},
    {"9644", "REPUBLICA CHECA"},
    {"9647", "REPUBLICA DOMINICANA"},
    {"9660", "REUNION"},
    {"9665", "ZIMBABWE"},
    {"9670", "RUMANIA"},
    {"9675", "RUANDA"},
    {"9676", "RUSIA"},
    {"9677", "ISLAS SALOMON"},
    {"9687", "SAMOA"},
    {"9690", "SAMOA AMERICANA"},
    {"9695", "SAN CRISTOBAL Y NIEVES"},
    {"9697", "SAN MARINO"},
    {"9705", "SAN VICENTE Y GRANADINAS"},
    {"9715", "SANTA LUCIA"},
    {"9720", "SANTO TOME Y PRINCIPE"},
    {"9728", "SENEGAL"},
    {"9731", "SEYCHELLES"},
    {"9735", "SIERRA LEONA"},
    {"9741", "SINGAPUR"},
    {"9744", "SIRIA"},
    {"9748", "SOMALIA"},
    {"9750", "SRI LANKA"},
    {"9756", "SUDAFRICA"},
    {"9759", "SUDAN"},
    {"9764", "SUECIA"},
    {"9767", "SUIZA"},
    {"9770", "SURINAM"},
    {"9773", "SUAZILANDIA"},
    {"9774", "TAYIKISTAN"},
    {"9776", "TAILANDIA"},
    {"9780", "TANZANIA"},
    {"9783", "YIBUTI"},
    {"9788", "TIMOR ORIENTAL"},
    {"9800", "TOGO"},
    {"9810", "TONGA"},
    {"9815", "TRINIDAD Y TOBAGO"},
    {"9820", "TUNEZ"},
    {"9823", "ISLAS TURCAS Y CAICOS"},
    {"9825", "TURKMENISTAN"},
    {"9827", "TURQUIA"},
    {"9828", "TUVALU"},
    {"9830", "UCRANIA"},
    {"9833", "UGANDA"},
    {"9845", "URUGUAY"},
    {"9847", "UZBEKISTAN"},
    {"9850", "VENEZUELA"},
    {"9855", "VIETNAM"},
    {"9863", "ISLAS VIRGENES BRITANICAS"},
    {"9866", "ISLAS VIRGENES (EE.UU.)"},
    {"9870", "FIJI"},
    {"9880", "YEMEN"},
    {"9885", "SERBIA Y MONTENEGRO"},
    {"9888", "CONGO, REP. DEMOCRATICA DEL"},
    {"9890", "ZAMBIA"},
};

// PARAM 404: the UIT from 1 January 2007, after upgrado's 2004 to 2006 rows
// (Correl_param "011" to "013"). Funcion: eight integer digits, a point, two
// decimals.
struct Uit {
    const char* date;
    const char* amount;
    const char* correl;
};

constexpr Uit kUits[] = {
    {"20070101", "00003450.00", "014"},
};

// PARAM 916: the retention on distributed profits by the day each rate takes
// effect ("yyyymmdd"). Funcion holds the rate as the factor the base is
// multiplied by, at characters 2 to 7 after a blank (" 0.041" is 4.1 %),
// where the retention entry and the retentions import read it.
struct RetentionRate {
    const char* from;
    const char* factor;
};

constexpr RetentionRate kRetentionRates[] = {
    {"20030101", " 0.041"},
};

// PARAM 975: the wholesale price index (base 1994 = 100) by month "yyyymm",
// the numbers the price-index viewer lists for 2006. Illustrative figures for
// the demo, not an official series.
struct IndexNumber {
    const char* month;
    const char* value;
};

constexpr IndexNumber kIndexNumbers[] = {
    {"200601", "174.185"}, {"200602", "174.302"}, {"200603", "174.861"}, {"200604", "175.780"},
    {"200605", "176.312"}, {"200606", "176.160"}, {"200607", "175.975"}, {"200608", "176.056"},
    {"200609", "176.201"}, {"200610", "175.637"}, {"200611", "175.129"}, {"200612", "174.977"},
};

// A fixed-position record of the given width: each field left-aligned at its
// 1-based start, blanks elsewhere.
class FixedRecord {
public:
    explicit FixedRecord(int width) : text_(width, u' ') {}
    FixedRecord& put(int start, int length, const QString& value) {
        text_.replace(start - 1, length, value.leftJustified(length, u' ', true));
        return *this;
    }
    const QString& text() const { return text_; }

private:
    QString text_;
};

} // namespace

std::vector<DemoParamRow> demoReferenceRows() {
    std::vector<DemoParamRow> rows;
    for (const Bank& bank : kBanks) {
        const QString funcion = FixedRecord(61)
                                    .put(1, 36, QString::fromUtf8(bank.longName))
                                    .put(38, 12, QString::fromUtf8(bank.shortName))
                                    .put(50, 2, QStringLiteral("15"))
                                    .put(53, 1, QStringLiteral("1"))
                                    .put(55, 1, QStringLiteral("2"))
                                    .put(57, 1, QStringLiteral("3"))
                                    .put(59, 3, QStringLiteral("110"))
                                    .text();
        rows.push_back({QStringLiteral("004"), QString::fromUtf8(bank.code), funcion, {}});
    }
    for (const Country& country : kCountries) {
        rows.push_back({QStringLiteral("976"),
                        QString::fromUtf8(country.code),
                        QString::fromUtf8(country.name),
                        {}});
    }
    for (const Uit& uit : kUits) {
        rows.push_back({QStringLiteral("404"), QString::fromUtf8(uit.date),
                        QString::fromUtf8(uit.amount), QString::fromUtf8(uit.correl)});
    }
    for (const RetentionRate& rate : kRetentionRates) {
        rows.push_back({QStringLiteral("916"),
                        QString::fromUtf8(rate.from),
                        QString::fromUtf8(rate.factor),
                        {}});
    }
    for (const IndexNumber& index : kIndexNumbers) {
        rows.push_back({QStringLiteral("975"),
                        QString::fromUtf8(index.month),
                        QString::fromUtf8(index.value),
                        {}});
    }
    return rows;
}

} // namespace kvr::host
