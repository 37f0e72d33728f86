#include "seed_data.h"

#include <QLatin1Char>
#include <QLatin1String>

// PARAM rows written by every upgrado run. Each Funcion is a fixed-position record: fields are
// left-aligned at 1-based positions, blank-filled to their width, and every position that no
// field covers is a blank. Texts keep their Spanish characters (Ñ, °, accents, "–"); the table
// rows below are UTF-8.
namespace kvr::upgrado {
namespace {

QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

// A record of a fixed length, blank at first, into which fields are written by position.
class FixedRecord {
public:
    explicit FixedRecord(qsizetype length) : text_(length, QLatin1Char(' ')) {}

    // Writes value at the 1-based start, cut to width and to the end of the record.
    FixedRecord& put(qsizetype start, qsizetype width, const QString& value) {
        const qsizetype room = text_.size() - (start - 1);
        const QString field = value.left(qMin(width, room));
        text_.replace(start - 1, field.size(), field);
        return *this;
    }

    FixedRecord& put(qsizetype start, qsizetype width, const char* value) {
        return put(start, width, utf8(value));
    }

    QString text() const { return text_; }

private:
    QString text_;
};

ParamRow paramRow(const char* numero, const char* argumento, const QString& funcion,
                  const char* correl = "") {
    return ParamRow{utf8(numero), utf8(argumento), funcion, utf8(correl)};
}

// --- 996: host table registry ----------------------------------------------------------------

// Each final table sits under an even Argumento; its history twin ("H" + name) under the next
// odd one. Argumentos 372/373 and 390/391 are not written.
struct RegistryPair {
    int argumento;
    const char* table;
    const char* count;
    const char* historyCount;
};

constexpr RegistryPair kRegistry[] = {
    {370, "FMBWCASEF", "6", "6"},     {374, "FMBWGNDOMRRTA", "6", "6"},
    {376, "FMBWVEHIC", "6", "6"},     {378, "FMBWNODOMIC", "7", "8"},
    {380, "FMBWMOVDA_IME", "6", "6"}, {382, "FMBWMOV_IME", "6", "6"},
    {384, "FMBWBALANCE", "6", "6"},   {386, "FMBWALQUILER", "6", "6"},
    {388, "FMBWDETVAR", "6", "6"},    {392, "FMBWHIDROCAR", "5", "6"},
    {394, "FMBWRTAFTEEXT", "5", "6"}, {396, "FMBWCREDITOS", "5", "6"},
    {398, "FMBWSOCIOS", "5", "6"},    {400, "FMBWMERMAS", "5", "6"},
    {402, "FMBWDESMEDROS", "5", "6"}, {404, "FMBWREGALIAS", "5", "6"},
    {406, "FMBWPEREXTRA", "5", "6"},  {408, "FMBWOPERFIN", "5", "6"},
    {470, "FQZNMINERIA", "5", "6"},   {472, "FQZNHIDROCAR", "5", "6"},
    {474, "FQZNADMINH", "5", "6"},    {476, "FQZNDEMINH", "5", "6"},
    {478, "FQZNREDUIT", "6", "6"},    {480, "FQZNDONAC", "6", "6"},
};

ParamRow registryRow(int argumento, const QString& table, const char* count) {
    const QString funcion = FixedRecord(25)
                                .put(1, 15, table)
                                .put(16, 1, "R")
                                .put(18, 4, "1000")
                                .put(25, 1, count)
                                .text();
    return ParamRow{QStringLiteral("996"), QString::number(argumento), funcion, QString()};
}

// --- 001 / 031: locations ----------------------------------------------------------------------

struct District {
    const char* argumento;
    const char* name;      // 1-30
    const char* code;      // 32-35
    const char* reference; // 53-58
    const char* flagsA;    // 60-69
    const char* flagsB;    // 71-80
};

ParamRow districtRow(const District& d) {
    // Positions 37-51 hold the same codes on every district written here.
    const QString funcion = FixedRecord(80)
                                .put(1, 30, d.name)
                                .put(32, 4, d.code)
                                .put(37, 2, "03")
                                .put(40, 2, "03")
                                .put(43, 2, "05")
                                .put(46, 6, "......")
                                .put(53, 6, d.reference)
                                .put(60, 10, d.flagsA)
                                .put(71, 10, d.flagsB)
                                .text();
    return paramRow("001", d.argumento, funcion, "000");
}

// --- 842: services of non-domiciled providers --------------------------------------------------

struct Service {
    const char* argumento;
    const char* description; // 1-70
    const char* percentage;  // 71-76
    const char* rate;        // 78-83
};

constexpr Service kServices[] = {
    {"01", "ACTIVIDADES DE SEGUROS", "007.00", "030.00"},
    {"02", "ALQUILER DE AERONAVES", "060.00", "010.00"},
    {"03", "ALQUILER DE NAVES", "080.00", "010.00"},
    {"04", "SERVICIO DE TELECOMUNICACIONES ENTRE LA REPUBLICA Y EL EXTRANJERO", "005.00", "030.00"},
    {"05", "TRANSPORTES AEREO", "001.00", "030.00"},
    {"06", "FLETAMIENTO O TRANSPORTE MARITIMO", "002.00", "030.00"},
    {"07", "SUMINISTRO DE NOTICIAS Y MATERIAL GRAFICO", "010.00", "030.00"},
    {"08", "DISTRIBUCION PELICULAS DE CINE Y SIMILARES", "020.00", "030.00"},
    {"11", "SUMINISTRO DE CONTENEDORES DE TRANSPORTE", "015.00", "030.00"},
    {"12", "SOBRESTADIA CONTENEDORES", "080.00", "030.00"},
    {"13", "CESION DE DERECHOS DE RETRANSMISION TELEVISIVA", "020.00", "030.00"},
    {"15", "REGALIAS", "100.00", "030.00"},
    {"16", "INTERESES CREDITOS EXTERNOS", "100.00", "004.99"},
    {"17", "INTERESES EMPRESAS BANCARIAS Y FINANCIERAS", "100.00", "001.00"},
    {"18", "SERVICIOS DIGITALES PRESTADOS A TRAVES DE INTERNET", "100.00", "030.00"},
    {"19", "ASISTENCIA TECNICA SIN CERTIFICADO", "100.00", "030.00"},
    {"20", "ASISTENCIA TECNICA CON CERTIFICADO", "100.00", "015.00"},
    {"30", "PERSONA NATURAL - RENTA DE PRIMERA CATEGORIA", "080.00", "030.00"},
    {"31", "PERSONA NATURAL - RENTA DE SEGUNDA CATEGORIA", "100.00", "030.00"},
    {"32", "PERSONA NATURAL - RENTA DE CUARTA CATEGORIA", "080.00", "030.00"},
    {"33", "PERSONA NATURAL - RENTA DE QUINTA CATEGORIA", "100.00", "030.00"},
    // The 999.99 percentage of row 34 is the value the host carries; it is kept as is.
    {"34", "RECUPER.CAPITAL INV. LIT. G) ART.76 TUO DE LA LEY DEL IMP.A LA RENTA", "999.99",
     "030.00"},
    {"35", "RETENC.SOCIEDAD GESTIÓN COLECTIVA INC.B)ART.77-A TUO LEY IMP.A LA RTA", "100.00",
     "030.00"},
    {"99", "OTROS", "", ""},
};

// --- 918 / 919 / 926 / 927: foreign links, investments and trusts ---------------------------

struct LinkKind {
    const char* argumento;
    const char* description; // 1-105
    const char* flag;        // 106
};

constexpr LinkKind kLinkKinds[] = {
    {"01", "SUCURSALES, AGENCIAS O ESTABLECIMIENTOS PERMANENTES U OFICINAS DE REPRESENTACION", "0"},
    {"02", "PARTICIPACION EN LA EMPRESA DEL EXTERIOR - ACCIONES", "1"},
    {"03", "PARTICIPACION EN LA EMPRESA DEL EXTERIOR - TITULAR", "0"},
    {"04", "PARTICIPACION EN LA EMPRESA DEL EXTERIOR - DIRECTOR", "0"},
    {"05", "PARTICIPACION EN LA EMPRESA DEL EXTERIOR - BENEFICIARIO", "0"},
    {"06", "PARTICIPACION EN LA EMPRESA DEL EXTERIOR - PRESTAMISTA", "0"},
    {"07", "NINGUNA VINCULACION", "0"},
    {"99", "OTRO TIPO DE VINCULACION", "0"},
};

struct FlaggedKind {
    const char* numero;
    const char* argumento;
    const char* description; // 1-69
    const char* flags;       // 70-71
};

constexpr FlaggedKind kFlaggedKinds[] = {
    {"919", "01", "COMPRA DE BONOS", "11"},
    {"919", "02", "COMPRA DE CERTIFICADOS", "11"},
    {"919", "03", "INVERSION EN BOLSA DE VALORES", "11"},
    {"919", "04", "PRESTAMOS", "01"},
    {"919", "05", "COMPRA DE ACCIONES", "11"},
    {"919", "06", "COMPRA DE INMUEBLES", "11"},
    {"919", "07", "COMPRA DE VEHICULOS, AERONAVES O EMBARCACIONES", "11"},
    {"919", "99", "OTROS", "11"},
    {"926", "01", "BIENES MUEBLES", "11"},
    {"926", "02", "BIENES INMUEBLES", "11"},
    {"926", "03", "ACTIVOS MOBILIARIOS(CERTIFICADOS,ACCIONES O BONOS DE TITULIZACION)", "11"},
    {"926", "04", "HIPOTECAS", "11"},
    {"926", "05", "PRENDAS", "11"},
    {"926", "06", "CREDITOS (CUENTAS POR COBRAR)", "11"},
    {"926", "99", "OTROS", "11"},
};

struct Issuer {
    const char* argumento;
    const char* description; // 1-41
};

constexpr Issuer kIssuers[] = {
    {"01", "EMPRESA EMISORA O SOCIEDAD TITULIZADORA"},
    {"02", "SOCIEDADES DE PROPOSITO ESPECIAL - S.A.C."},
};

// --- 831 ... 841: code-and-text lists, written whole ------------------------------------------

struct CodeText {
    const char* numero;
    const char* argumento;
    const char* text; // Funcion exactly, blanks included
};

constexpr CodeText kLegalBases[] = {
    // Legal bases of exoneration.
    {"831", "1",
     "Sociedades e Instituciones religiosas (inc. a) del art. 19° del TUO de la Ley del "
     "Impuesto a la Renta)"},
    {"831", "2",
     "Fundaciones afectas y  asociaciones sin fines de lucro (inc. b) del art. 19° del TUO de "
     "la Ley del Impuesto a la Renta)"},
    {"831", "3",
     "Univ. Privadas constituidas bajo la forma jurídica-art.6° Ley 23733(inciso m) del "
     "art.19° del TUO de la Ley del Impto. a la Renta)"},
    {"831", "4", "Otros - Especifique"},
    // Legal bases of non-taxability.
    {"832", "1",
     "Sector Público Nacional (inc. a) del art. 18° del TUO de la Ley del Impuesto a la Renta)"},
    {"832", "2",
     "Fundac. establec.para fines de cultura,investig.superior,benefic.,Asist.social y "
     "hospit.y Benef.social.(inc.c)art.18°TUO Ley Impto.a la Rta."},
    {"832", "3",
     "Entidades de auxilio mutuo (inc. d) del art. 18° del TUO de la Ley de Impuesto a la "
     "Renta"},
    {"832", "4",
     "Comunidades campesinas (inc. e) del art. 18° del TUO de la Ley del Impuesto a la Renta)"},
    {"832", "5",
     "Comunidades nativas (inc. f) del art. 18° del TUO de la Ley de Impuesto a la Renta)"},
    {"832", "6", "Otros - Especifique"},
    // Kinds of legal norm.
    {"833", "1", "Ley"},
    {"833", "2", "Decreto Ley "},
    {"833", "3", "Decreto Supremo"},
    {"833", "4", "Decreto Legislativo"},
    {"833", "5", "Decreto de Urgencia"},
    {"833", "9", "Otros"},
    // Tax-benefit regimes.
    {"834", "1", "Sector Agrario - Ley 27360"},
    {"834", "2", "Acuicultura Ley N° 27460 Ley de Promoción y Desarrollo de la Acuicultura"},
    {"834", "3", "Empresa industrial ubicada en Zona de Frontera – Ley N° 27158"},
    {"834", "4",
     "Turismo – Depreciación del 10% inmuebles de establecimientos de hospedaje – Ley N° "
     "26962"},
    {"834", "5",
     "Construcción - Determinación de la Renta segun Inc a) art°63° del TUO del Impuesto a la "
     "Renta"},
    {"834", "6",
     "Construcción - Determinación de la Renta segun Inc b) art°63° del TUO del Impuesto a la "
     "Renta"},
    {"834", "7",
     "Construcción - Determinación de la Renta segun Inc c) art°63° del TUO del Impuesto a la "
     "Renta"},
    {"834", "9", "Otros - Especifique"},
    // Kinds of company reorganisation.
    {"835", "1", "Fusión por Constitución"},
    {"835", "2", "Fusión por Absorción"},
    {"835", "3", "Escisión por División"},
    {"835", "4", "Escisión por Segregación"},
    {"835", "5", "Otras formas de Reorg. De Sociedades"},
    // Kinds of court.
    {"836", "1", "Juzgado Civil"},
    {"836", "2", "Juzgado Penal"},
    {"836", "3", "Corte superior"},
    {"836", "4", "Corte Suprema"},
    // Issuers of a technical report on shrinkage.
    {"838", "1", "Profesional Independiente competente y colegiado"},
    {"838", "2", "Organismo Técnico Competente"},
    // Certifiers of a destruction of spoiled stock.
    {"839", "1", "Notario Publico"},
    {"839", "2", "Juez de Paz"},
    // Kinds of partner.
    {"841", "01", "Persona Natural Domiciliado"},
    {"841", "02", "Persona Juridica Domiciliado"},
    {"841", "03", "Persona Natural No Domiciliado"},
    {"841", "04", "Persona Juridica No Domiciliado"},
    {"841", "05", "Consolidado"},
};

// --- 044: identity-document types --------------------------------------------------------------

struct DocumentType {
    const char* argumento;
    const char* correl;
    const char* longName;     // 1-30
    const char* shortName;    // 32-43
    const char* classCode;    // 44
    const char* lenDoc;       // 46-47
    const char* usageFlags;   // 49-54
    const char* displayOrder; // 56-57
    const char* contextFlags; // 59-101
    const char* flag;         // 126
    const char* tipoDato;     // 128
    const char* tipoLongitud; // 130
};

constexpr DocumentType kDocumentTypes[] = {
    {"-", "001", "SIN DOCUMENTO", "", "", "15", "000000", "00",
     "0000000000001000000000000000000000000000000", "0", "0", "1"},
    {"0", "015", "OTROS TIPOS DE DOCUMENTOS", "OTROS", "", "15", "000000", "15",
     "0000000000000000000000000010111011110010000", "1", "0", "0"},
    {"1", "002", "DOC. NACIONAL DE IDENTIDAD", "DNI", "2", "08", "111110", "03",
     "1111111111111111111111111101111101111111110", "1", "5", "1"},
    {"2", "006", "CARNET DE FUERZAS POLICIALES", "CARNET FFPP", "3", "12", "111111", "05",
     "1111111111111111111111111101111101110010000", "1", "0", "0"},
    {"3", "007", "CARNET DE FUERZAS ARMADAS", "CARNET FFAA", "4", "12", "111111", "06",
     "1111111111111111111111111101111101110010000", "1", "0", "0"},
    {"4", "008", "CARNET DE EXTRANJERIA", "CARNET EXT.", "5", "12", "111111", "07",
     "1111111111111111111111111111111111111111110", "1", "0", "0"},
    {"5", "009", "LIBRETA-CEDULA TRIBUTARIA", "L.T./C.T.", "", "10", "100000", "11",
     "0000000000000000000001000000000000000000000", "0", "0", "0"},
    {"6", "010", "REG. UNICO DE CONTRIBUYENTES", "RUC", "", "11", "000110", "01",
     "0000010000011001110111110101111101111111001", "0", "5", "1"},
    {"7", "011", "PASAPORTE", "PASAPORTE", "6", "12", "111111", "08",
     "1111111111111111111111111111111111111111110", "1", "0", "0"},
    {"8", "012", "DOC. PROVISIONAL DE IDENTIDAD", "DPI", "2", "08", "111010", "04",
     "1111111111110000001000000001000101110000000", "1", "5", "1"},
    {"10", "003", "AUTOGENERADO", "AUTOGENERADO", "1", "15", "001001", "09",
     "0100000110010000001000000000000000000000000", "1", "0", "1"},
    {"11", "014", "PART. DE NACIMIENTO-IDENTIDAD", "P. NAC.", "1", "15", "001001", "10",
     "0100000110010000001000000000000101110000110", "1", "0", "0"},
    {"12", "013", "DOC. EDUCACION SUPERIOR", "ED. SUP", "", "15", "000001", "14",
     "0000000010100000001000000000000000000000000", "1", "0", "0"},
    {"13", "005", "TRAB. MENOR DE EDAD/INTERDICT", "MENOR/INTER.", "1", "15", "010001", "13",
     "1001110001100000001000000000000000000000000", "1", "0", "1"},
    {"14", "017", "TRABAJADOR MENOR DE EDAD", "MENOR EDAD", "1", "15", "010001", "13",
     "1001110001100000001000000000000000000000000", "1", "0", "1"},
    {"15", "018", "INTERDICTO", "INTERDICTO", "1", "15", "010001", "13",
     "1001110001100000001000000000000000000000000", "1", "0", "1"},
    {"80", "000", "SIN RUC", "SIN RUC", "", "15", "000000", "00",
     "0000000000000000000000000000000000000000001", "0", "0", "1"},
    {"99", "016", "CONSOLIDADO", "CONSOLIDADO", "9", "16", "000000", "16",
     "0000000000000000000000000000010000001010001", "1", "0", "0"},
};

} // namespace

std::vector<ParamRow> registryRows() {
    std::vector<ParamRow> rows;
    for (const RegistryPair& pair : kRegistry) {
        const QString table = utf8(pair.table);
        rows.push_back(registryRow(pair.argumento, table, pair.count));
        rows.push_back(
            registryRow(pair.argumento + 1, QLatin1String("H") + table, pair.historyCount));
    }
    return rows;
}

std::vector<ParamRow> hostFormRows() {
    // Both formula rows of form 0QZN are written under one key; the second overwrites the first
    // when the rows are upserted.
    return {
        paramRow("992", "0QZN", utf8("1")),
        paramRow("845", "0QZN", utf8("146 CO 0- +505-141-144+145")),
        paramRow("845", "0QZN", utf8("505 CO 0- +139+142")),
        paramRow("880", "0QZN", utf8("1 20070601 20991231 20070301"), "000"),
    };
}

std::vector<ParamRow> locationRows() {
    static constexpr District kDistricts[] = {
        {"080910", "PICHARI", "0103", "0101", "1000000000", "0000000000"},
        {"211210", "SAN PEDRO DE PUTINA PUNCO", "0213", "021101", "1000000000", "0000000000"},
        {"240203", "CANOAS DE PUNTA SAL", "0083", "0081", "0000000000", "1000000000"},
        {"160114", "TENIENTE MANUEL CLAVERO", "0123", "0121", "0100000000", "0000000000"},
    };
    std::vector<ParamRow> rows;
    for (const District& d : kDistricts) {
        rows.push_back(districtRow(d));
    }
    const QString province = FixedRecord(47)
                                 .put(1, 25, "DATEM DEL MARAÑON")
                                 .put(27, 10, "0100000000")
                                 .put(38, 10, "0000000000")
                                 .text();
    rows.push_back(paramRow("031", "1607", province, "000"));
    return rows;
}

QStringList deletedDistricts() {
    return {QStringLiteral("160203"), QStringLiteral("160204"), QStringLiteral("160207"),
            QStringLiteral("160208"), QStringLiteral("160209")};
}

std::vector<ParamRow> newDistrictRows() {
    static constexpr District kDistricts[] = {
        {"160701", "BARRANCA", "0123", "0121", "0100000000", "0000000000"},
        {"160702", "CAHUAPANAS", "0123", "0121", "0100000000", "0000000000"},
        {"160703", "MANSERICHE", "0123", "0121", "0100000000", "0000000000"},
        {"160704", "MORONA", "0123", "0121", "0100000000", "0000000000"},
        {"160705", "PASTAZA", "0123", "0121", "0100000000", "0000000000"},
        {"160706", "ANDOAS", "0123", "0121", "0100000000", "0000000000"},
    };
    std::vector<ParamRow> rows;
    for (const District& d : kDistricts) {
        rows.push_back(districtRow(d));
    }
    return rows;
}

std::vector<ParamRow> bankRows() {
    struct Bank {
        const char* argumento;
        const char* longName;  // 1-36
        const char* shortName; // 38-49
    };
    static constexpr Bank kBanks[] = {
        {"09", "SCOTIABANK PERU", "SCOTIABANK"},
        {"53", "HSBC BANK PERU S.A.", "HSBC"},
    };
    std::vector<ParamRow> rows;
    for (const Bank& bank : kBanks) {
        // The numeric fields from 50 on are the same for both banks.
        const QString funcion = FixedRecord(61)
                                    .put(1, 36, bank.longName)
                                    .put(38, 12, bank.shortName)
                                    .put(50, 2, "15")
                                    .put(53, 1, "1")
                                    .put(55, 1, "2")
                                    .put(57, 1, "3")
                                    .put(59, 3, "110")
                                    .text();
        rows.push_back(paramRow("004", bank.argumento, funcion));
    }
    return rows;
}

std::vector<ParamRow> uitRows() {
    return {
        paramRow("404", "20040101", utf8("00003200.00"), "011"),
        paramRow("404", "20050101", utf8("00003300.00"), "012"),
        paramRow("404", "20060101", utf8("00003400.00"), "013"),
    };
}

std::vector<ParamRow> serviceRows() {
    std::vector<ParamRow> rows;
    for (const Service& s : kServices) {
        const QString funcion = FixedRecord(83)
                                    .put(1, 70, s.description)
                                    .put(71, 6, s.percentage)
                                    .put(78, 6, s.rate)
                                    .text();
        rows.push_back(paramRow("842", s.argumento, funcion));
    }
    return rows;
}

std::vector<ParamRow> regimeRows() {
    std::vector<ParamRow> rows;
    for (const LinkKind& k : kLinkKinds) {
        const QString funcion =
            FixedRecord(106).put(1, 105, k.description).put(106, 1, k.flag).text();
        rows.push_back(paramRow("918", k.argumento, funcion));
    }
    for (const FlaggedKind& k : kFlaggedKinds) {
        const QString funcion =
            FixedRecord(71).put(1, 69, k.description).put(70, 2, k.flags).text();
        rows.push_back(paramRow(k.numero, k.argumento, funcion));
    }
    for (const Issuer& k : kIssuers) {
        rows.push_back(
            paramRow("927", k.argumento, FixedRecord(41).put(1, 41, k.description).text()));
    }
    return rows;
}

std::vector<ParamRow> legalBasisRows() {
    std::vector<ParamRow> rows;
    for (const CodeText& c : kLegalBases) {
        rows.push_back(paramRow(c.numero, c.argumento, utf8(c.text)));
    }
    return rows;
}

std::vector<ParamRow> documentTypeRows() {
    std::vector<ParamRow> rows;
    for (const DocumentType& t : kDocumentTypes) {
        const QString funcion = FixedRecord(130)
                                    .put(1, 30, t.longName)
                                    .put(32, 12, t.shortName)
                                    .put(44, 1, t.classCode)
                                    .put(46, 2, t.lenDoc)
                                    .put(49, 6, t.usageFlags)
                                    .put(56, 2, t.displayOrder)
                                    .put(59, 43, t.contextFlags)
                                    .put(126, 1, t.flag)
                                    .put(128, 1, t.tipoDato)
                                    .put(130, 1, t.tipoLongitud)
                                    .text();
        rows.push_back(paramRow("044", t.argumento, funcion, t.correl));
    }
    return rows;
}

} // namespace kvr::upgrado
