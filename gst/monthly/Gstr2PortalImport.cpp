#include "gst/monthly/Gstr2PortalImport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <zip.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "framework/GeneralFunctionTax.h"

namespace tarn {

const char* const kNotGstr2PortalFile = "Invalid JSON file, Please download GSTR-2/2A JSON";

namespace {

// A download is far below this; a larger entry is no portal file.
constexpr zip_uint64_t kMaxJsonBytes = 256u << 20;

std::string Lower(const std::string& s) { return QString::fromStdString(s).toLower().toStdString(); }

// The JSON text of the archive: its entry named as the archive, read in memory.
std::string ArchiveJson(const std::filesystem::path& file, std::string& refusal) {
  int error = 0;
  const std::unique_ptr<zip_t, int (*)(zip_t*)> zip(zip_open(file.string().c_str(), ZIP_RDONLY, &error), zip_close);
  if (!zip) {
    refusal = "Cannot open the archive " + file.string();
    return {};
  }
  const std::string wanted = Lower(file.stem().string() + ".json");
  zip_int64_t found = -1;
  for (zip_int64_t i = 0; i < zip_get_num_entries(zip.get(), 0); ++i) {
    const std::string name = zip_get_name(zip.get(), static_cast<zip_uint64_t>(i), 0);
    if (name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos) {
      refusal = "The archive " + file.string() + " holds the folder entry " + name + ": it is no portal download";
      return {};
    }
    if (Lower(name) == wanted) found = i;
  }
  zip_stat_t st;
  zip_stat_init(&st);
  if (found < 0 || zip_stat_index(zip.get(), static_cast<zip_uint64_t>(found), 0, &st) != 0) {
    refusal = "The archive " + file.string() + " holds no " + file.stem().string() + ".json";
    return {};
  }
  if ((st.valid & ZIP_STAT_SIZE) && st.size > kMaxJsonBytes) {
    refusal = "The archive " + file.string() + " holds a JSON too large for a portal download";
    return {};
  }
  const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> f(zip_fopen_index(zip.get(), static_cast<zip_uint64_t>(found), 0),
                                                            zip_fclose);
  std::string text(static_cast<size_t>(st.size), '\0');
  if (!f || zip_fread(f.get(), text.data(), st.size) != static_cast<zip_int64_t>(st.size)) {
    refusal = "Cannot read " + wanted + " of " + file.string();
    return {};
  }
  return text;
}

std::string FileText(const std::filesystem::path& file, std::string& refusal) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    refusal = "Cannot read " + file.string();
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Text(const QJsonObject& o, const char* key) { return o.value(key).toString().toStdString(); }
double Number(const QJsonObject& o, const char* key) { return o.value(key).toDouble(); }

}  // namespace

std::string Gstr2PortalInvoiceType(const std::string& code) {
  if (code == "R") return "Regular";
  if (code == "DE") return "Deemed Exports";
  if (code == "SEWP") return "SEZ Exports with payment";
  if (code == "SEWOP") return "SEZ exports without payment";
  return {};
}

std::string Gstr2PortalInvoiceTypeID(const std::string& text) {
  const std::string t = QString::fromStdString(text).toUpper().toStdString();
  if (t == "REGULAR") return "01";
  if (t == "DEEMED EXPORTS") return "02";
  if (t == "SEZ EXPORTS WITH PAYMENT" || t == "SEZ SUPPLIES WITH PAYMENT") return "03";
  if (t == "SEZ EXPORTS WITHOUT PAYMENT" || t == "SEZ SUPPLIES WITHOUT PAYMENT") return "04";
  return {};
}

QDate ParsePortalDate(const std::string& text) {
  return QDate::fromString(QString::fromStdString(text), "dd-MM-yyyy");
}

TGstr2PortalLoad LoadGstr2PortalFile(const std::filesystem::path& file, const std::string& firmGSTIN) {
  TGstr2PortalLoad load;
  if (file.string().find("R2") == std::string::npos) {
    load.refusal = kNotGstr2PortalFile;
    return load;
  }
  const bool archive = QString::fromStdString(file.extension().string()).toUpper() == ".ZIP";
  const std::string text = archive ? ArchiveJson(file, load.refusal) : FileText(file, load.refusal);
  if (!load.refusal.empty()) return load;
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
  if (doc.isNull() || !doc.isObject()) {
    load.refusal = file.filename().string() + " is no GSTR-2/2A JSON: " + error.errorString().toStdString();
    return load;
  }
  const QJsonObject root = doc.object();
  if (!root.value("gstin").isString()) {
    load.refusal = file.filename().string() + " is no GSTR-2/2A JSON: it names no GSTIN";
    return load;
  }
  const std::string gstin = Text(root, "gstin");
  if (gstin != firmGSTIN) {
    load.refusal = "GSTIN of Trade (" + firmGSTIN + ") and Imported file (" + gstin + ") Mismatch";
    return load;
  }
  int invoice = 0;
  for (const QJsonValue& supplierValue : root.value("b2b").toArray()) {
    const QJsonObject supplier = supplierValue.toObject();
    const std::string ctin = Text(supplier, "ctin");
    for (const QJsonValue& invValue : supplier.value("inv").toArray()) {
      const QJsonObject inv = invValue.toObject();
      ++invoice;
      const QDate date = ParsePortalDate(Text(inv, "idt"));
      if (!date.isValid()) {
        load.items.clear();
        load.refusal = "The date '" + Text(inv, "idt") + "' of the invoice " + Text(inv, "inum") + " of " + ctin +
                       " is not a day-month-year date";
        return load;
      }
      for (const QJsonValue& itemValue : inv.value("itms").toArray()) {
        const QJsonObject item = itemValue.toObject();
        const QJsonObject detail = item.value("itm_det").toObject(), itc = item.value("itc").toObject();
        TGstr2PortalItem r;
        r.SrNo = invoice;
        r.GSTIN = ctin;
        r.CFS = Text(supplier, "cfs");
        r.InvNo = Text(inv, "inum");
        r.InvDate = date;
        r.InvAmt = Number(inv, "val");
        r.StateID = ListIndexOfStateCode(ctin.substr(0, 2));
        r.IsRC = Text(inv, "rchrg") == "Y" ? "Yes" : "No";
        r.InvType = Gstr2PortalInvoiceType(Text(inv, "inv_typ"));
        r.ChkSum = Text(inv, "chksum");
        r.GSTRate = Number(detail, "rt");
        r.TValue = Number(detail, "txval");
        r.IGST = Number(detail, "iamt");
        r.CGST = Number(detail, "camt");
        r.SGST = Number(detail, "samt");
        r.Cess = Number(detail, "csamt");
        r.Eli = Text(itc, "elg");
        r.ITC_IGST = Number(itc, "tx_i");
        r.ITC_CGST = Number(itc, "tx_c");
        r.ITC_SGST = Number(itc, "tx_s");
        r.ITC_Cess = Number(itc, "tx_cs");
        load.items.push_back(std::move(r));
      }
    }
  }
  return load;
}

void ImportGstr2Portal(TConnection& data, TGstr2Return& gstr2, const std::vector<TGstr2PortalItem>& items) {
  const TGstr2Period& p = gstr2.Period;
  const auto integer = [](long long v) { return TValue{v}; };
  const TParams month = {{":firm", integer(p.FirmID)},
                         {":fy", integer(p.FinYearID)},
                         {":m", integer(p.PeriodNo)},
                         {":y", integer(p.PeriodYear)}};
  data.InTransaction([&] {
    // The month's rate rows go with their invoices; its portal notes stay.
    data.Execute("DELETE FROM D2_B2BDtl WHERE ParentID IN (SELECT mainID FROM D2_B2B WHERE FirmID = :firm AND "
                 "FinYearID = :fy AND iMonth = :m AND iYear = :y)",
                 month);
    data.Execute("DELETE FROM D2_B2B WHERE FirmID = :firm AND FinYearID = :fy AND iMonth = :m AND iYear = :y", month);
    int invoice = 0;
    long long parent = 0;
    for (const TGstr2PortalItem& r : items) {
      const auto text = [](const std::string& s) { return TValue{s}; };
      if (r.SrNo != invoice) {
        invoice = r.SrNo;
        TParams header = month;
        for (const auto& [name, value] :
             std::vector<std::pair<const char*, TValue>>{{":gstin", text(r.GSTIN)},
                                                          {":cfs", text(r.CFS)},
                                                          {":no", text(r.InvNo)},
                                                          {":dt", text(r.InvDate.toString("yyyy-MM-dd").toStdString())},
                                                          {":amt", TValue{r.InvAmt}},
                                                          {":state", text(r.StateID)},
                                                          {":rc", text(r.IsRC)},
                                                          {":type", text(Gstr2PortalInvoiceTypeID(r.InvType))},
                                                          {":sum", text(r.ChkSum)}})
          header[name] = value;
        data.Execute("INSERT INTO D2_B2B (FirmID, FinYearID, iMonth, iYear, GSTIN, CFS, InvNo, InvDt, InvAmt, StateID, "
                     "IsRCharge, InvTypeID, ChkSum) VALUES (:firm, :fy, :m, :y, :gstin, :cfs, :no, :dt, :amt, :state, "
                     ":rc, :type, :sum)",
                     header);
        parent = data.LastInsertRowId();
      }
      data.Execute(
          "INSERT INTO D2_B2BDtl (ParentID, Rate, TValue, IGST, CGST, SGST, Cess, ElgTypeID, ITC_IGST, ITC_CGST, "
          "ITC_SGST, ITC_Cess) VALUES (:p, :rate, :tv, :i, :c, :s, :cess, :elg, :ii, :ic, :is, :icess)",
          {{":p", TValue{parent}}, {":rate", TValue{r.GSTRate}}, {":tv", TValue{r.TValue}}, {":i", TValue{r.IGST}},
           {":c", TValue{r.CGST}}, {":s", TValue{r.SGST}}, {":cess", TValue{r.Cess}},
           {":elg", TValue{QString::fromStdString(r.Eli).toUpper().toStdString()}}, {":ii", TValue{r.ITC_IGST}},
           {":ic", TValue{r.ITC_CGST}}, {":is", TValue{r.ITC_SGST}}, {":icess", TValue{r.ITC_Cess}}});
    }
  });
  for (TGstr2Invoice& own : gstr2.Sections.B2BR.rows) own.PortalLinkID = 0;
}

}  // namespace tarn
