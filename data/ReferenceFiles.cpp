/*
 * Builds the small database files that stand beside the firms' data: reference rates, a scratch
 * file and the flexible reports' file. Their tables are kept here as plain lists of columns, which
 * are turned into CREATE TABLE statements in the Jet dialect and run through ExecuteJetDDL; seed
 * functions then fill the reference tables from the rows listed here. Each creating function works
 * on a file without these tables, inside one transaction. UpgradeReferenceFile brings an existing
 * reference file to the present layout with the same lists and seed functions, which is why the
 * seeds of rates and sections skip what is already there.
 */
#include "data/ReferenceFiles.h"

#include <string>
#include <utility>
#include <vector>

#include "data/FlexibleReportFile.h"
#include "platform/JetDDL.h"

namespace tarn {
namespace {

// A table of a shipped file: its columns in table order, consecutive columns
// of one Jet type written together.
struct TColumnRun {
  // The Jet type as it is written after each column name, with a key clause where there is one. A
  // type with PRIMARY KEY must stand in a run of a single column, since the clause would be
  // repeated for each name.
  const char* type;
  // Pointers to string literals, so nothing has to be freed. The order here is the order in the
  // table.
  std::vector<const char*> names;
};
// The layout of one table. The lists below hold these, and the statement that creates the table
// comes from nothing else.
struct TFileTable {
  const char* name;
  // Neighbouring runs may have the same type; splitting a run makes no difference to the table.
  std::vector<TColumnRun> columns;
};

// Writes out the runs column by column. For lib_TDSRate the result is CREATE TABLE lib_TDSRate
// (mainID COUNTER PRIMARY KEY, SectionID Text(3), StatusID Text(3), WEFDate DateTime, Rate
// Double). Names go in without quotes, so a table or column name has to be a plain identifier.
std::string CreateStatement(const TFileTable& table) {
  std::string sql = std::string("CREATE TABLE ") + table.name + " (";
  // Kept across both loops, so that a comma also stands between the last column of one run and the
  // first of the next.
  bool first = true;
  for (const auto& run : table.columns)
    for (const char* name : run.names) {
      if (!first) sql += ", ";
      first = false;
      sql += std::string(name) + " " + run.type;
    }
  return sql + ")";
}

// There is no IF NOT EXISTS in the statements, so the tables must not be there yet. The function
// opens no transaction of its own; its callers wrap it in one, so the tables and their rows are
// written together.
void CreateTables(TConnection& conn, const std::vector<TFileTable>& tables) {
  for (const auto& t : tables) ExecuteJetDDL(conn, CreateStatement(t));
}

// ---- TarnLib.mdf ----------------------------------------------------------

const std::vector<TFileTable>& ReferenceTables() {
  // Built on the first call and shared from then on, so the returned reference stays valid.
  // UpgradeReferenceFile looks up lib_Section in this list by its name, so an upgraded file gets
  // the same layout as a new one. The seed functions name the columns in their SQL, so a renamed
  // column has to be changed there too.
  static const std::vector<TFileTable> tables = {
      {"lib_HSN",
       {{"Long PRIMARY KEY", {"ID"}}, {"Text(8)", {"HSNCode"}}, {"Memo", {"CommodityName"}}, {"Double", {"Rate"}}}},
      {"lib_SAC",
       {{"Long PRIMARY KEY", {"ID"}}, {"Text(8)", {"SACCode"}}, {"Memo", {"ServiceName"}}, {"Double", {"Rate"}}}},
      {"lib_Section",
       {{"Text(3) PRIMARY KEY", {"SectionID"}},
        {"Text(80)", {"SectionName"}},
        {"Text(6)", {"SectionCode"}},
        {"Text(3)", {"eFilingCode"}},
        {"Text(1)", {"Type"}}}},
      // The rate master appends rows without a key of its own: an autonumber.
      // Rates such as 0.075 % and 2.5 % are statutory: the rate is a number
      // with decimals, not a whole percent.
      {"lib_TDSRate",
       {{"COUNTER PRIMARY KEY", {"mainID"}},
        {"Text(3)", {"SectionID", "StatusID"}},
        {"DateTime", {"WEFDate"}},
        {"Double", {"Rate"}}}},
  };
  return tables;
}

// One row of lib_HSN or lib_SAC; both tables are filled from this shape by SeedCodes.
struct TCodeRow {
  // Text and not a number: as a number "0401" would lose its leading zero. The columns are
  // declared Text(8), which sets the longest code.
  const char* code;
  const char* description;
  // 18 stands for 18 percent, not 0.18.
  double rate;  // GST rate in percent
};

// Goods headings in common use by small traders, with the rate of the whole
// heading (or of the goods the description names where the heading has more
// than one). The item master copies the rate; the user corrects it on the item.
const std::vector<TCodeRow>& HsnRows() {
  // The position in the list becomes the ID: 0401 gets 1, 0402 gets 2, 0407 gets 3. A row put in
  // the middle therefore shifts the IDs after it in files created from then on, while existing
  // files keep theirs, since the upgrade does not touch this table.
  static const std::vector<TCodeRow> rows = {
      {"0401", "Fresh milk and pasteurised milk, including separated milk", 0},
      {"0402",
       "Milk and cream, concentrated or containing added sugar or other sweetening matter, including skimmed "
       "milk powder and milk food for babies",
       5},
      {"0407", "Birds' eggs, in shell, fresh, preserved or cooked", 0},
      {"0701", "Potatoes, fresh or chilled", 0},
      {"0702", "Tomatoes, fresh or chilled", 0},
      {"0803", "Bananas, including plantains, fresh", 0},
      {"0902", "Tea, whether or not flavoured", 5},
      {"0904", "Pepper of the genus Piper; dried or crushed or ground fruits of the genus Capsicum or Pimenta", 5},
      {"0910",
       "Ginger (other than fresh), saffron, turmeric (other than fresh), thyme, bay leaves, curry and other "
       "spices",
       5},
      {"1507", "Soya-bean oil and its fractions, whether or not refined, but not chemically modified", 5},
      {"1511", "Palm oil and its fractions, whether or not refined, but not chemically modified", 5},
      {"1701", "Cane or beet sugar and chemically pure sucrose, in solid form", 5},
      {"2501", "Salt, all types", 0},
      {"2716", "Electrical energy", 0},
      {"3102", "Mineral or chemical fertilisers, nitrogenous", 5},
      {"3901", "Polymers of ethylene, in primary forms", 18},
      {"3923",
       "Articles for the conveyance or packing of goods, of plastics; stoppers, lids, caps and other "
       "closures, of plastics",
       18},
      {"4901", "Printed books, including Braille books", 0},
      {"5201", "Cotton, not carded or combed", 5},
      {"5208", "Woven fabrics of cotton, containing 85% or more by weight of cotton, weighing not more than 200 g/m2",
       5},
      {"6907", "Ceramic flags and paving, hearth or wall tiles; ceramic mosaic cubes", 18},
      {"7010", "Carboys, bottles, flasks, jars, pots, phials and other containers, of glass", 18},
      {"7106",
       "Silver (including silver plated with gold or platinum), unwrought or in semi-manufactured forms, or "
       "in powder form",
       3},
      {"7108",
       "Gold (including gold plated with platinum), unwrought or in semi-manufactured forms, or in powder "
       "form",
       3},
      {"7113", "Articles of jewellery and parts thereof, of precious metal or of metal clad with precious metal", 3},
      {"7214",
       "Other bars and rods of iron or non-alloy steel, not further worked than forged, hot-rolled, "
       "hot-drawn or hot-extruded",
       18},
      {"7308", "Structures and parts of structures, of iron or steel", 18},
      {"7318",
       "Screws, bolts, nuts, coach screws, screw hooks, rivets, cotters, washers and similar articles, of "
       "iron or steel",
       18},
      {"7408", "Copper wire", 18},
      {"7601", "Unwrought aluminium", 18},
      {"8443", "Printers, copying machines and facsimile machines", 18},
      {"8471", "Automatic data processing machines and units thereof", 18},
      {"8504", "Electrical transformers, static converters (for example, rectifiers) and inductors", 18},
      {"8517", "Telephone sets, including smartphones and other telephones for cellular networks", 18},
      {"8536",
       "Electrical apparatus for switching or protecting electrical circuits, for a voltage not exceeding "
       "1,000 volts",
       18},
      {"8544", "Insulated wire, cable and other insulated electric conductors; optical fibre cables", 18},
      {"9403", "Other furniture and parts thereof (other than of bamboo, cane or rattan)", 18},
  };
  return rows;
}

// Service headings with the rate of most supplies under them: 5 for
// restaurants, passenger transport by road and goods transport agencies, 18
// for the rest; health care is exempt.
const std::vector<TCodeRow>& SacRows() {
  // Numbered on its own from 1, so 9954 gets ID 1 in lib_SAC just as 0401 does in lib_HSN. The two
  // tables do not share IDs.
  static const std::vector<TCodeRow> rows = {
      {"9954", "Construction services", 18},
      {"9961", "Services in wholesale trade", 18},
      {"9962", "Services in retail trade", 18},
      {"9963", "Accommodation, food and beverage services", 5},
      {"9964", "Passenger transport services", 5},
      {"9965", "Goods transport services", 5},
      {"9966", "Rental services of transport vehicles with or without operators", 18},
      {"9967", "Supporting services in transport", 18},
      {"9968", "Postal and courier services", 18},
      {"9971", "Financial and related services", 18},
      {"9972", "Real estate services", 18},
      {"9973", "Leasing or rental services with or without operator", 18},
      {"9982", "Legal and accounting services", 18},
      {"9983", "Other professional, technical and business services", 18},
      {"9984", "Telecommunications, broadcasting and information supply services", 18},
      {"9985", "Support services", 18},
      {"9987", "Maintenance, repair and installation (except construction) services", 18},
      {"9988", "Manufacturing services on physical inputs (goods) owned by others", 18},
      {"9989",
       "Other manufacturing services; publishing, printing and reproduction services; materials recovery "
       "services",
       18},
      {"9993", "Human health and social care services", 0},
      {"9996", "Recreational, cultural and sporting services", 18},
      {"9997", "Other services", 18},
  };
  return rows;
}

// The deductee statuses of mst_Status.
const char* const kStatuses[] = {"AJP", "AOP", "BOI", "COS", "CNR", "CR", "IHN", "IHR", "LA", "PF"};

// The TDS and TCS rates by section code and deductee status, as the documents
// apply them; the codes at 0 have no row.
struct TSectionRate {
  // Values of SectionID, the same three digits as TSection::id. A code may stand in one group
  // only: SeedTdsRates passes over a code that already has rows, so a second mention would have no
  // effect.
  std::vector<const char*> codes;
  // In percent, like the goods rates.
  double rate;  // for every status without an exception
  // Pairs of a deductee status and its rate. The status has to be one of kStatuses; with another
  // text the pair would match nothing and be passed over without a word.
  std::vector<std::pair<const char*, double>> exceptions;
};
// The groups hold 61 codes, and each gets one row for each of the 10 statuses, so a new file
// starts with 610 rate rows. The codes left out are 027, 056, 057 and 058. The order of the groups
// decides the autonumbers but not the rates.
const std::vector<TSectionRate>& SectionRates() {
  static const std::vector<TSectionRate> rates = {
      {{"001", "002", "003", "004", "005", "010", "012", "016", "018", "022", "033", "034", "035", "036", "037", "060",
        "063"},
       10,
       {}},
      {{"006", "007", "009", "029", "030", "038"}, 20, {}},
      {{"011"}, 15, {}},
      {{"014", "023"}, 30, {}},
      {{"015", "039", "042", "046", "051", "052", "053", "054", "055"}, 1, {}},
      {{"017", "047", "048", "049", "061", "062", "064"}, 2, {}},
      {{"019", "020", "021", "028", "031", "032", "050", "065"}, 5, {}},
      {{"008"}, 30, {{"CNR", 40}, {"CR", 40}}},
      {{"013"}, 10, {{"IHN", 5}, {"CNR", 5}}},
      {{"024", "025", "026"}, 2, {{"IHN", 1}, {"IHR", 1}}},
      {{"040"}, 10, {{"IHN", 30}, {"CNR", 40}}},
      {{"041"}, 10, {{"IHN", 30}, {"IHR", 25}, {"CNR", 40}}},
      {{"043", "044", "045"}, 2.5, {}},
      {{"059"}, 0.075, {}},
  };
  return rates;
}

// The sections of the codes the rates are kept by: the section of the Act,
// its usual title (the kind of payment where one section covers several) and
// whether tax is deducted (D) or collected (C) under it. The codes at 0 have
// no fixed rate: salary, and the tour packages and remittances, whose rate
// turns on the amount.
struct TSection {
  // The key of lib_Section and the value by which the rate rows refer to it. It is the program's
  // own number and not the section of the Act.
  const char* id;
  // Not unique: 024, 025 and 026 all fall under 194C and differ only in the kind of payment, so a
  // section cannot be looked up by this code alone. The column is declared Text(6), which codes
  // such as 206C1C fill completely.
  const char* code;
  // The column is declared Text(80), and the name of section 007 is exactly 80 characters long, so
  // there is no room for a longer one without changing the layout.
  const char* name;
  const char* type;
};
const std::vector<TSection>& Sections() {
  // 65 sections, 001 to 065, each once. UpgradeReferenceFile takes the size of this list as the
  // number of rows a complete table must have, so an id listed twice would make every file look
  // incomplete. A section added here reaches existing files through that upgrade.
  static const std::vector<TSection> sections = {
      {"001", "193", "Interest on securities", "D"},
      {"002", "194", "Dividends", "D"},
      {"003", "194A", "Interest other than interest on securities", "D"},
      {"004", "194EE", "Payments in respect of deposits under National Savings Scheme", "D"},
      {"005", "194J", "Fees for professional or technical services", "D"},
      {"006", "194E", "Payments to non-resident sportsmen or sports associations", "D"},
      {"007", "194F", "Payments on account of repurchase of units by Mutual Fund or Unit Trust of India", "D"},
      {"008", "195", "Other sums payable to a non-resident", "D"},
      {"009", "196A", "Income in respect of units of non-residents", "D"},
      {"010", "196B", "Income from units of an offshore fund", "D"},
      {"011", "195", "Short-term capital gains under section 111A of a non-resident", "D"},
      {"012", "196C", "Income from foreign currency bonds or shares of Indian company", "D"},
      {"013", "194LBA", "Certain income from units of a business trust", "D"},
      {"014", "194B", "Winnings from lottery or crossword puzzle", "D"},
      {"015", "194IA", "Payment on transfer of certain immovable property other than agricultural land", "D"},
      {"016", "194LA", "Payment of compensation on acquisition of certain immovable property", "D"},
      {"017", "194I", "Rent of plant, machinery or equipment", "D"},
      {"018", "194I", "Rent of land, building or furniture", "D"},
      {"019", "194D", "Insurance commission", "D"},
      {"020", "194G", "Commission, etc., on the sale of lottery tickets", "D"},
      {"021", "194H", "Commission or brokerage", "D"},
      {"022", "192A", "Payment of accumulated balance due to an employee", "D"},
      {"023", "194BB", "Winnings from horse race", "D"},
      {"024", "194C", "Payment to contractors", "D"},
      {"025", "194C", "Payment to sub-contractors", "D"},
      {"026", "194C", "Payment to contractors for advertising", "D"},
      {"027", "192", "Salary", "D"},
      {"028", "194LB", "Income by way of interest from infrastructure debt fund", "D"},
      {"029", "195", "Investment income of a non-resident Indian", "D"},
      {"030", "195", "Interest on money borrowed in foreign currency by a non-resident", "D"},
      {"031", "194LC", "Income by way of interest from Indian company", "D"},
      {"032", "194LD", "Income by way of interest on certain bonds and Government securities", "D"},
      {"033", "195", "Long-term capital gains of a non-resident Indian under section 115E", "D"},
      {"034", "195", "Long-term capital gains under section 112 of a non-resident", "D"},
      {"035", "195", "Royalty payable to a non-resident", "D"},
      {"036", "195", "Fees for technical services payable to a non-resident", "D"},
      {"037", "194IC", "Payment under specified agreement", "D"},
      {"038", "196D", "Income of foreign institutional investors from securities", "D"},
      {"039", "194DA", "Payment in respect of life insurance policy", "D"},
      {"040", "194LBB", "Income in respect of units of investment fund", "D"},
      {"041", "194LBC", "Income in respect of investment in securitization trust", "D"},
      {"042", "206C", "Alcoholic liquor for human consumption", "C"},
      {"043", "206C", "Timber obtained under a forest lease", "C"},
      {"044", "206C", "Timber obtained by any mode other than under a forest lease", "C"},
      {"045", "206C", "Any other forest produce not being timber or tendu leaves", "C"},
      {"046", "206C", "Scrap", "C"},
      {"047", "206C1C", "Parking lot", "C"},
      {"048", "206C1C", "Toll plaza", "C"},
      {"049", "206C1C", "Mining and quarrying", "C"},
      {"050", "206C", "Tendu leaves", "C"},
      {"051", "206C", "Minerals, being coal or lignite or iron ore", "C"},
      {"052", "206C1D", "Sale of bullion or jewellery in cash", "C"},
      {"053", "206C1F", "Sale of motor vehicle", "C"},
      {"054", "206C1D", "Sale in cash of any goods other than bullion or jewellery", "C"},
      {"055", "206C1D", "Providing of any services in cash", "C"},
      {"056", "206C1G", "Overseas tour programme package", "C"},
      {"057", "206C1G", "Remittance under the Liberalised Remittance Scheme out of an education loan", "C"},
      {"058", "206C1G", "Remittance under the Liberalised Remittance Scheme", "C"},
      {"059", "206C1H", "Sale of goods", "C"},
      {"060", "194K", "Income in respect of units", "D"},
      {"061", "194N", "Payment of certain amounts in cash", "D"},
      {"062", "194J", "Fees for technical services (not professional services)", "D"},
      {"063", "194R", "Benefit or perquisite of a business or profession", "D"},
      {"064", "194M", "Payment of certain sums by certain individuals or Hindu undivided family", "D"},
      {"065", "194IB", "Payment of rent by certain individuals or Hindu undivided family", "D"},
  };
  return sections;
}

// Names the sections that have no row yet (on a new file: every one); a row
// already there, the user's own wording included, stays as it is.
void SeedSections(TConnection& conn) {
  // The insert selects its own parameters and yields no row when the SectionID exists, so the
  // function can be run again at no risk to the rows there. A section the user has deleted comes
  // back with the next upgrade. eFilingCode is not among the columns written and stays empty in a
  // new row.
  for (const TSection& section : Sections())
    conn.Execute("INSERT INTO lib_Section (SectionID, SectionName, SectionCode, Type) SELECT :id, :name, :code, :type "
                 "WHERE NOT EXISTS (SELECT 1 FROM lib_Section WHERE SectionID = :id)",
                 {{":id", std::string(section.id)},
                  {":name", std::string(section.name)},
                  {":code", std::string(section.code)},
                  {":type", std::string(section.type)}});
}

// The rates apply to every document the program keeps: from the start of GST.
constexpr const char* kRatesFrom = "2017-07-01";

// Fills one of the two code tables from its list. It does not look for rows already there and
// numbers from 1, so on a filled table the first insert would break the primary key; it is meant
// for the creation of the file only.
void SeedCodes(TConnection& conn, const std::string& table, const std::string& codeColumn,
               const std::string& nameColumn, const std::vector<TCodeRow>& rows) {
  // The table and column names become part of the SQL text, since a parameter cannot stand for a
  // name, so they must come from the program and never from input. The values themselves are
  // bound, which lets a description hold an apostrophe, as in "Birds' eggs".
  const std::string sql =
      "INSERT INTO " + table + " (ID, " + codeColumn + ", " + nameColumn + ", Rate) VALUES (:ID, :Code, :Name, :Rate)";
  // Raised before each use, so the first row gets 1.
  long long id = 0;
  for (const auto& r : rows)
    conn.Execute(
        sql, {{":ID", ++id}, {":Code", std::string(r.code)}, {":Name", std::string(r.description)}, {":Rate", r.rate}});
}

// Seeds the sections that have no rate row yet (on a new file: every one).
void SeedTdsRates(TConnection& conn) {
  // Writes one rate row for each status of each listed section. Sections without a group in
  // SectionRates() get no row.
  for (const auto& group : SectionRates())
    for (const char* code : group.codes) {
      // Asks about the section as a whole, before the first of its rows is written. Inside the
      // status loop the check would find the row just inserted and leave out the other nine. A
      // section that has even one row keeps its rows as they are and is not filled up, so rates
      // entered by the user survive.
      if (ValueToInteger(conn.Scalar("SELECT COUNT(*) FROM lib_TDSRate WHERE SectionID = :s",
                                     {{":s", std::string(code)}})) > 0)
        continue;
      for (const char* status : kStatuses) {
        // Starts from the group's rate and lets an exception replace it. For section 041 this
        // gives 30 for IHN, 25 for IHR, 40 for CNR and 10 for the other seven statuses.
        double rate = group.rate;
        // The conversion to std::string makes this a comparison of the texts; two const char*
        // would be compared by address.
        for (const auto& [exceptionStatus, exceptionRate] : group.exceptions)
          if (std::string(exceptionStatus) == status) rate = exceptionRate;
        // mainID is left out because the table numbers its rows itself. All the rows carry the
        // same starting date, so a later rate can be added as a further row with a later WEFDate.
        conn.Execute(
            "INSERT INTO lib_TDSRate (SectionID, StatusID, WEFDate, Rate) VALUES (:Section, :Status, :WEF, :Rate)",
            {{":Section", std::string(code)},
             {":Status", std::string(status)},
             {":WEF", std::string(kRatesFrom)},
             {":Rate", rate}});
      }
    }
}

// ---- TarnTemp.mdf ---------------------------------------------------------

const std::vector<TFileTable>& ScratchTables() {
  // A single table of amounts by state and rate. It is created empty, and no seed function here
  // writes to it.
  static const std::vector<TFileTable> tables = {
      {"Anx1_B2C",
       {{"COUNTER PRIMARY KEY", {"mainID"}},
        {"Text(2)", {"StateID"}},
        {"Double", {"Rate", "TValue", "IGST", "CGST", "SGST", "Cess"}}}},
  };
  return tables;
}

// ---- TarnFlex.mdf ---------------------------------------------------------

// The source tables have no key: each run empties and refills them. Their text
// columns take the width of the data file's columns they are filled from.
const std::vector<TFileTable>& FlexibleReportTables() {
  // Three kinds of table: _Detail and the flx_ tables, which number their rows; and the v_ tables,
  // the sources without a key. Many sources have their columns in common: v_DC_BT1, v_DC_Iss1 and
  // v_DC_Rec1 are alike, so are v_DC_BT2, v_DC_Iss2 and v_DC_Rec2, and v_Pay and v_Rec. Each is
  // still written out in full, so a column meant for all of a set has to be added to each of them.
  // In most pairs ending in 1 and 2, the second adds the item with its quantity and rate.
  static const std::vector<TFileTable> tables = {
      {"_Detail",
       {{"COUNTER PRIMARY KEY", {"mainID"}},
        {"Long", {"ParentID"}},
        {"Text(20)", {"FldName", "FldType"}},
        {"Long", {"Width"}},
        {"Text(20)", {"DisplayLabel"}},
        {"Text(50)", {"DisplayFormat", "Caption1", "Caption2"}}}},
      // The default reports, with the columns of the system file's tables
      // (less FixID: a default is the report others descend from).
      {"flx_Main",
       {{"COUNTER PRIMARY KEY", {"mainID"}},
        {"Long", {"ReportGroupID"}},
        {"Text(80)", {"ReportName"}},
        {"Text(30)", {"ViewName"}},
        {"Text(100)", {"Header1", "Header2", "Header3", "Footer1", "Footer2", "Footer3"}},
        {"Long", {"LineSpacing"}},
        {"Text(3)", {"MiddleLine", "PageEject"}},
        {"Long", {"EjectEveryPage"}},
        {"Text(3)", {"SrNoAdd", "GroupwiseSrNo", "GroupwiseEject", "GroupwisePage"}},
        {"Long", {"LeftMargin", "TopMargin", "BottomMargin"}},
        {"Text(1)", {"ColumnSeperator"}},
        {"Long", {"ColumnSpace"}},
        {"Text(3)", {"AscDescReq"}},
        {"Text(1)", {"AscDesc"}},
        {"Text(20)", {"AscDescOn"}},
        {"Text(3)", {"ZeroValueDisplay", "IsDetSum", "IsLock"}},
        {"Long", {"LinkID"}}}},
      {"flx_Detail",
       {{"COUNTER PRIMARY KEY", {"mainID"}},
        {"Long", {"ParentID", "InGroup", "InColumn", "SeqGroup", "SeqColumn"}},
        {"Text(20)", {"FldName", "FldType"}},
        {"Long", {"Width"}},
        {"Text(20)", {"DisplayLabel"}},
        {"Text(50)", {"DisplayFormat", "Caption1", "Caption2", "SgCaption1", "GCaption1"}},
        {"Text(3)", {"IsTotal", "IsFilter", "IsGroupTotal", "IsTotalRound", "SuppressDuplicate"}},
        {"Text(20)", {"FormulaColumn1"}},
        {"Text(1)", {"FormulaOperator1"}},
        {"Text(20)", {"FormulaColumn2"}},
        {"Text(1)", {"FormulaOperator2"}},
        {"Text(20)", {"FormulaColumn3"}},
        {"Text(1)", {"FormulaOperator3"}},
        {"Text(20)", {"FormulaColumn4"}},
        {"Text(3)", {"IsTotalFormula", "IsColumnFormula", "IsGroupVisible"}},
        {"Text(10)", {"DisplayDataOn"}},
        {"Text(3)", {"IsFix"}},
        {"Long", {"FixIndex"}}}},
      {"v_DC_BT1",
       {{"Text", {"BookName", "BillNo1"}},
        {"DateTime", {"BillDate"}},
        {"Text", {"BillMonth", "PartyName", "GSTIN", "StateName", "TrName", "LRNo"}},
        {"DateTime", {"LRDate"}},
        {"Text", {"VehicleNo", "oBillNo"}},
        {"DateTime", {"oBillDate"}},
        {"Double", {"Amount", "Add1", "Add2", "Add3", "Add4", "Add5"}},
        {"Double", {"Add6", "Less1", "Less2", "Gross", "CGST", "SGST"}},
        {"Double", {"IGST", "Cess", "ROff", "Net"}},
        {"Text", {"ExMas1", "ExMas2", "ExMas3", "ExMas4"}},
        {"DateTime", {"ExDate1", "ExDate2"}},
        {"Text", {"ExOth1", "ExOth2", "ExOth3", "ExOth4"}}}},
      {"v_DC_BT2",
       {{"Text", {"BookName", "BillNo1"}},
        {"DateTime", {"BillDate"}},
        {"Text", {"BillMonth", "PartyName", "GSTIN", "StateName"}},
        {"Double", {"Amount", "Add1", "Add2", "Add3", "Add4", "Add5"}},
        {"Double", {"Add6", "Less1", "Less2", "Gross", "CGST", "SGST"}},
        {"Double", {"IGST", "Cess", "Net"}},
        {"Text", {"ItemName", "ItemGroup", "Brand"}},
        {"Double", {"MRP"}},
        {"Text", {"HSNCode"}},
        {"Double", {"Qty", "rQty", "wQty", "bQty", "Rate", "GRate"}},
        {"Text", {"ExMas1", "ExMas2", "ExMas3", "ExMas4"}},
        {"DateTime", {"ExDate1", "ExDate2"}},
        {"Text", {"ExOth1", "ExOth2", "ExOth3", "ExOth4"}}}},
      {"v_DC_Gen1",
       {{"Text", {"PartyName", "GSTIN", "StateName", "CNo"}},
        {"DateTime", {"CDate"}},
        {"Text", {"CMonth"}},
        {"Double", {"Amount", "CGST", "SGST", "IGST", "ROff", "Net"}}}},
      {"v_DC_Gen2",
       {{"Text", {"PartyName", "GSTIN", "StateName", "CNo"}},
        {"DateTime", {"CDate"}},
        {"Text", {"CMonth", "ItemName", "HSNCode"}},
        {"Double", {"Qty", "Rate", "Amount", "GRate", "CGST", "SGST"}},
        {"Double", {"IGST", "Net"}},
        {"Text", {"ItemGroup", "Brand"}},
        {"Double", {"MRP"}}}},
      {"v_DC_Iss1",
       {{"Text", {"BookName", "BillNo1"}},
        {"DateTime", {"BillDate"}},
        {"Text", {"BillMonth", "PartyName", "GSTIN", "StateName", "TrName", "LRNo"}},
        {"DateTime", {"LRDate"}},
        {"Text", {"VehicleNo", "oBillNo"}},
        {"DateTime", {"oBillDate"}},
        {"Double", {"Amount", "Add1", "Add2", "Add3", "Add4", "Add5"}},
        {"Double", {"Add6", "Less1", "Less2", "Gross", "CGST", "SGST"}},
        {"Double", {"IGST", "Cess", "ROff", "Net"}},
        {"Text", {"ExMas1", "ExMas2", "ExMas3", "ExMas4"}},
        {"DateTime", {"ExDate1", "ExDate2"}},
        {"Text", {"ExOth1", "ExOth2", "ExOth3", "ExOth4"}}}},
      {"v_DC_Iss2",
       {{"Text", {"BookName", "BillNo1"}},
        {"DateTime", {"BillDate"}},
        {"Text", {"BillMonth", "PartyName", "GSTIN", "StateName"}},
        {"Double", {"Amount", "Add1", "Add2", "Add3", "Add4", "Add5"}},
        {"Double", {"Add6", "Less1", "Less2", "Gross", "CGST", "SGST"}},
        {"Double", {"IGST", "Cess", "Net"}},
        {"Text", {"ItemName", "ItemGroup", "Brand"}},
        {"Double", {"MRP"}},
        {"Text", {"HSNCode"}},
        {"Double", {"Qty", "rQty", "wQty", "bQty", "Rate", "GRate"}},
        {"Text", {"ExMas1", "ExMas2", "ExMas3", "ExMas4"}},
        {"DateTime", {"ExDate1", "ExDate2"}},
        {"Text", {"ExOth1", "ExOth2", "ExOth3", "ExOth4"}}}},
      {"v_DC_Rec1",
       {{"Text", {"BookName", "BillNo1"}},
        {"DateTime", {"BillDate"}},
        {"Text", {"BillMonth", "PartyName", "GSTIN", "StateName", "TrName", "LRNo"}},
        {"DateTime", {"LRDate"}},
        {"Text", {"VehicleNo", "oBillNo"}},
        {"DateTime", {"oBillDate"}},
        {"Double", {"Amount", "Add1", "Add2", "Add3", "Add4", "Add5"}},
        {"Double", {"Add6", "Less1", "Less2", "Gross", "CGST", "SGST"}},
        {"Double", {"IGST", "Cess", "ROff", "Net"}},
        {"Text", {"ExMas1", "ExMas2", "ExMas3", "ExMas4"}},
        {"DateTime", {"ExDate1", "ExDate2"}},
        {"Text", {"ExOth1", "ExOth2", "ExOth3", "ExOth4"}}}},
      {"v_DC_Rec2",
       {{"Text", {"BookName", "BillNo1"}},
        {"DateTime", {"BillDate"}},
        {"Text", {"BillMonth", "PartyName", "GSTIN", "StateName"}},
        {"Double", {"Amount", "Add1", "Add2", "Add3", "Add4", "Add5"}},
        {"Double", {"Add6", "Less1", "Less2", "Gross", "CGST", "SGST"}},
        {"Double", {"IGST", "Cess", "Net"}},
        {"Text", {"ItemName", "ItemGroup", "Brand"}},
        {"Double", {"MRP"}},
        {"Text", {"HSNCode"}},
        {"Double", {"Qty", "rQty", "wQty", "bQty", "Rate", "GRate"}},
        {"Text", {"ExMas1", "ExMas2", "ExMas3", "ExMas4"}},
        {"DateTime", {"ExDate1", "ExDate2"}},
        {"Text", {"ExOth1", "ExOth2", "ExOth3", "ExOth4"}}}},
      {"v_Job1",
       {{"Text", {"BookName", "DrCr", "InvTypeID", "BillNo1"}},
        {"DateTime", {"BillDate"}},
        {"Text", {"BillMonth", "PartyName", "GSTIN", "StateName"}},
        {"Double", {"Amount", "Add1", "Add2", "Less1", "Less2", "Gross"}},
        {"Double", {"CGST", "SGST", "IGST", "Cess", "ROff", "Net"}},
        {"Text", {"TrName", "LRNo"}},
        {"DateTime", {"LRDate"}},
        {"Text", {"VehicleNo", "ExMas1", "ExMas2", "ExMas3", "ExMas4"}},
        {"DateTime", {"ExDate1", "ExDate2"}},
        {"Text", {"ExOth1", "ExOth2", "ExOth3", "ExOth4"}}}},
      {"v_Job2",
       {{"Text", {"BookName", "DrCr", "InvTypeID", "BillNo1"}},
        {"DateTime", {"BillDate"}},
        {"Text", {"BillMonth", "PartyName", "GSTIN", "StateName"}},
        {"Double", {"Amount", "Add1", "Add2", "Less1", "Less2", "Gross"}},
        {"Double", {"CGST", "SGST", "IGST", "Cess", "Net"}},
        {"Text", {"ExCol1", "ExCol2", "ExCol3", "ItemName", "ItemGroup", "Brand"}},
        {"Text", {"HSNCode"}},
        {"Double", {"MRP", "Qty", "Rate", "GRate"}},
        {"Text", {"ExMas1", "ExMas2", "ExMas3", "ExMas4"}},
        {"DateTime", {"ExDate1", "ExDate2"}},
        {"Text", {"ExOth1", "ExOth2", "ExOth3", "ExOth4"}}}},
      {"v_Journal",
       {{"Text", {"VouType"}},
        {"Long", {"SrNo", "JNo"}},
        {"DateTime", {"JDate"}},
        {"Text", {"DrCr", "Account"}},
        {"Double", {"Debit", "Credit"}}}},
      {"v_Mas_Item",
       {{"Text", {"ItemName", "HSNCode", "ItemGroup"}},
        {"Double", {"GSTRate", "ItemRate"}},
        {"Text", {"ItemUnit", "IsStock", "ItemCode", "ItemType", "Brand"}},
        {"Double", {"MRP", "Opening"}}}},
      {"v_Mas_Party",
       {{"Text", {"PartyName", "Address1", "Address2", "Address3", "Address4", "CityName"}},
        {"Text", {"PinCode", "StateName", "GroupName", "PAN", "PhoneNo", "MobileNo"}},
        {"Text", {"EmailID", "GSTIN"}}}},
      {"v_OIS1",
       {{"Text", {"DrCr", "InvTypeID", "BillNo1"}},
        {"DateTime", {"BillDate"}},
        {"Text", {"BillMonth", "PartyName", "GSTIN", "StateName"}},
        {"Double", {"Amount", "Add1", "Add2", "Less1", "Less2", "Gross"}},
        {"Double", {"CGST", "SGST", "IGST", "Cess", "ROff", "Net"}}}},
      {"v_OIS2",
       {{"Text", {"DrCr", "InvTypeID", "BillNo1"}},
        {"DateTime", {"BillDate"}},
        {"Text", {"BillMonth", "PartyName", "GSTIN", "StateName"}},
        {"Double", {"Amount", "Add1", "Add2", "Less1", "Less2", "Gross"}},
        {"Text", {"dPartyName"}},
        {"Double", {"GRate"}},
        {"Text", {"IsGTA"}},
        {"Double", {"CGST", "SGST", "IGST", "Cess", "Net"}}}},
      {"v_OOS",
       {{"Text", {"InvTypeID", "Category", "BillNo1"}},
        {"DateTime", {"BillDate"}},
        {"Text", {"BillMonth", "PartyName", "GSTIN", "StateName", "CreditTo", "Description"}},
        {"Double", {"Gross", "GRate", "CGST", "SGST", "IGST", "Cess"}},
        {"Double", {"Net"}}}},
      {"v_Pay",
       {{"Text", {"Bank", "VouNo"}},
        {"DateTime", {"VouDate"}},
        {"Text", {"VouMonth", "OppAcc"}},
        {"Double", {"Amt"}},
        {"Text", {"ChqNo"}},
        {"DateTime", {"ChqDate"}},
        {"Text", {"ChqBank", "AgentName"}}}},
      {"v_Purchase1",
       {{"Text", {"BookName", "DrCr", "InvTypeID", "BillNo1"}},
        {"DateTime", {"BillDate"}},
        {"Text", {"BillMonth", "PartyName", "GSTIN", "StateName", "SBillNo"}},
        {"DateTime", {"SBillDate"}},
        {"Text", {"PortCode", "TrName", "LRNo"}},
        {"DateTime", {"LRDate"}},
        {"Text", {"VehicleNo", "ShippingName", "AgentName"}},
        {"Double", {"Amount", "Add1", "Add2", "Add3", "Add4", "Add5"}},
        {"Double", {"Add6", "Less1", "Less2", "Gross", "CGST", "SGST"}},
        {"Double", {"IGST", "Cess", "VAdd", "VLess", "ROff", "Net"}},
        {"Text", {"ExMas1", "ExMas2", "ExMas3", "ExMas4"}},
        {"DateTime", {"ExDate1", "ExDate2"}},
        {"Text", {"ExOth1", "ExOth2", "ExOth3", "ExOth4"}}}},
      {"v_Purchase2",
       {{"Text", {"BookName", "DrCr", "InvTypeID", "BillNo1"}},
        {"DateTime", {"BillDate"}},
        {"Text", {"BillMonth", "PartyName", "GSTIN", "StateName", "SBillNo"}},
        {"DateTime", {"SBillDate"}},
        {"Text", {"PortCode", "ShippingName", "AgentName"}},
        {"Double", {"Amount", "Add1", "Add2", "Add3", "Add4", "Add5"}},
        {"Double", {"Add6", "Less1", "Less2", "Gross", "CGST", "SGST"}},
        {"Double", {"IGST", "Cess", "Net"}},
        {"Text", {"ItemName", "ItemGroup", "Brand"}},
        {"Double", {"MRP"}},
        {"Text", {"HSNCode"}},
        {"Double", {"Qty", "Rate", "GRate"}},
        {"Text", {"ExMas1", "ExMas2", "ExMas3", "ExMas4"}},
        {"DateTime", {"ExDate1", "ExDate2"}},
        {"Text", {"ExOth1", "ExOth2", "ExOth3", "ExOth4"}}}},
      {"v_Rec",
       {{"Text", {"Bank", "VouNo"}},
        {"DateTime", {"VouDate"}},
        {"Text", {"VouMonth", "OppAcc"}},
        {"Double", {"Amt"}},
        {"Text", {"ChqNo"}},
        {"DateTime", {"ChqDate"}},
        {"Text", {"ChqBank", "AgentName"}}}},
      {"v_Sale1",
       {{"Text", {"BookName", "DrCr", "InvTypeID", "BillNo1"}},
        {"DateTime", {"BillDate"}},
        {"Text", {"BillMonth", "PartyName", "GSTIN", "StateName"}},
        {"Double", {"Amount", "Add1", "Add2", "Add3", "Add4", "Add5"}},
        {"Double", {"Add6", "Less1", "Less2", "Gross", "CGST", "SGST"}},
        {"Double", {"IGST", "Cess", "ROff", "Net"}},
        {"Text", {"TrName", "LRNo"}},
        {"DateTime", {"LRDate"}},
        {"Text", {"VehicleNo", "ExMas1", "ExMas2", "ExMas3", "ExMas4"}},
        {"DateTime", {"ExDate1", "ExDate2"}},
        {"Text", {"ExOth1", "ExOth2", "ExOth3", "ExOth4", "AgentName"}}}},
      {"v_Sale2",
       {{"Text", {"BookName", "DrCr", "InvTypeID", "BillNo1"}},
        {"DateTime", {"BillDate"}},
        {"Text", {"BillMonth", "PartyName", "GSTIN", "StateName"}},
        {"Double", {"Amount", "Add1", "Add2", "Add3", "Add4", "Add5"}},
        {"Double", {"Add6", "Less1", "Less2", "Gross", "CGST", "SGST"}},
        {"Double", {"IGST", "Cess", "Net"}},
        {"Text", {"ExCol1", "ExCol2", "ExCol3", "ItemName", "ItemGroup", "Brand"}},
        {"Text", {"HSNCode"}},
        {"Double", {"MRP", "Qty", "Rate", "GRate"}},
        {"Text", {"ExMas1", "ExMas2", "ExMas3", "ExMas4"}},
        {"DateTime", {"ExDate1", "ExDate2"}},
        {"Text", {"ExOth1", "ExOth2", "ExOth3", "ExOth4", "AgentName"}}}},
      {"v_Service1",
       {{"Text", {"BookName", "DrCr", "InvTypeID", "BillNo1"}},
        {"DateTime", {"BillDate"}},
        {"Text", {"BillMonth", "PartyName", "GSTIN", "StateName"}},
        {"Double", {"Amount", "Add1", "Add2", "Less1", "Less2", "Gross"}},
        {"Double", {"CGST", "SGST", "IGST", "Cess", "ROff", "Net"}},
        {"Text", {"TrName", "LRNo"}},
        {"DateTime", {"LRDate"}},
        {"Text", {"VehicleNo", "ExMas1", "ExMas2", "ExMas3", "ExMas4"}},
        {"DateTime", {"ExDate1", "ExDate2"}},
        {"Text", {"ExOth1", "ExOth2", "ExOth3", "ExOth4"}}}},
      {"v_Service2",
       {{"Text", {"BookName", "DrCr", "InvTypeID", "BillNo1"}},
        {"DateTime", {"BillDate"}},
        {"Text", {"BillMonth", "PartyName", "GSTIN", "StateName"}},
        {"Double", {"Amount", "Add1", "Add2", "Less1", "Less2", "Gross"}},
        {"Double", {"CGST", "SGST", "IGST", "Cess", "Net"}},
        {"Text", {"ExCol1", "ExCol2", "ExCol3", "ItemName", "ItemGroup", "Brand"}},
        {"Text", {"SACCode"}},
        {"Double", {"MRP", "Qty", "Rate", "GRate"}},
        {"Text", {"ExMas1", "ExMas2", "ExMas3", "ExMas4"}},
        {"DateTime", {"ExDate1", "ExDate2"}},
        {"Text", {"ExOth1", "ExOth2", "ExOth3", "ExOth4"}}}},
  };
  return tables;
}

}  // namespace

// Takes an open connection to a file that has none of these tables; run on a filled file it would
// fail at the first CREATE TABLE.
void CreateReferenceFile(TConnection& conn) {
  // One transaction around layout and rows, so that a file with tables but only part of the rates
  // is not committed. It also spares SQLite a commit for each of the several hundred inserts.
  conn.InTransaction([&] {
    // First, because the seeds below insert into these tables.
    CreateTables(conn, ReferenceTables());
    SeedCodes(conn, "lib_HSN", "HSNCode", "CommodityName", HsnRows());
    SeedCodes(conn, "lib_SAC", "SACCode", "ServiceName", SacRows());
    // On a new file no section has a row yet, so the check inside passes over nothing and every
    // listed rate is written.
    SeedTdsRates(conn);
    // Rates and sections are tied by SectionID alone, without a foreign key, and neither seed
    // reads the other's table, so these two steps could change places.
    SeedSections(conn);
  });
}

// Looks first and writes afterwards. Two things are examined: whether the rate column is still a
// whole number, and whether each section of the list has its row. It can be run on the same file
// again and again, and the goods and service codes are left alone.
void UpgradeReferenceFile(TConnection& conn) {
  // Stays false when the query below finds no such column, so a file without lib_TDSRate is not
  // altered.
  bool wholeRates = false;
  conn.ForEachRow("SELECT type FROM pragma_table_info('lib_TDSRate') WHERE name = 'Rate' COLLATE NOCASE", {},
                  [&](const auto&, const auto& v) { wholeRates = ValueToString(v[0]) == "INTEGER"; });
  // Asked before the count below, because a SELECT from a missing table would raise an error.
  const bool sectionTable = conn.TableExists("lib_Section");
  // Remains 0 when there is no table, and so counts as every section missing.
  long long named = 0;
  if (sectionTable) {
    std::string ids;
    // Builds the list '001', '002', up to '065'. The first id gets an opening quote only, the
    // later ones a comma before it. The ids are written into the SQL as they stand, so they must
    // not contain a quote.
    for (const TSection& section : Sections()) ids += std::string(ids.empty() ? "'" : ", '") + section.id + "'";
    // Counts the sections of the list only, so a section the user added under another id cannot
    // hide a missing one. SectionID is the primary key, so no id is counted twice.
    named = ValueToInteger(conn.Scalar("SELECT COUNT(*) FROM lib_Section WHERE SectionID IN (" + ids + ")"));
  }
  // With all 65 rows there this is false; with 64 it is true and the missing one is added below.
  const bool unnamed = named < static_cast<long long>(Sections().size());
  // A file up to date is not written to at all.
  if (!wholeRates && !unnamed) return;
  // The change of the column, the new table and the rows belong to one transaction, so a file is
  // not left altered but without its rows.
  conn.InTransaction([&] {
    if (wholeRates) {
      // Comes before the seed, so that rates with decimals, such as 2.5 for section 043, are
      // written into a column that is already Double.
      ExecuteJetDDL(conn, "ALTER TABLE lib_TDSRate ALTER COLUMN Rate Double");
      // Adds the sections that had no rate rows; those with rows keep them. Rates are seeded only
      // along with this change of the column: a missing section name by itself does not bring
      // them.
      SeedTdsRates(conn);
    }
    // The table is taken from the list used for new files, so both end up with the same columns.
    // It has to exist before SeedSections runs.
    if (!sectionTable)
      for (const TFileTable& table : ReferenceTables())
        if (table.name == std::string("lib_Section")) ExecuteJetDDL(conn, CreateStatement(table));
    // Runs in either case. When only the rate column was out of date, each insert finds its
    // section and adds nothing.
    SeedSections(conn);
  });
}

// Creates the empty table and nothing more; the file has no rows of its own to start with.
void CreateScratchFile(TConnection& conn) {
  conn.InTransaction([&] { CreateTables(conn, ScratchTables()); });
}

// Unlike the reference file, the starting rows come from another module: this function sees to the
// tables, and FillFlexibleReportFile to what goes into them.
void CreateFlexibleReportFile(TConnection& conn) {
  conn.InTransaction([&] {
    CreateTables(conn, FlexibleReportTables());
    // Inside the same transaction and after the tables, which it needs; an error here keeps the
    // empty tables from being committed too.
    FillFlexibleReportFile(conn);
  });
}

}  // namespace tarn
