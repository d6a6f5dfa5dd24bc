#include "gst/monthly/Gstr2PortalImport.h"

#include <zip.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <utility>

#include "framework/GeneralFunctionTax.h"

namespace tarn {

const char* const kNotGstr2PortalFile = "Invalid JSON file, Please download GSTR-2/2A JSON";

namespace {

// A download is far below these; a larger text, or more invoices and items,
// is no portal file. The items are kept, the text only while it is read.
constexpr size_t kMaxJsonBytes = 256u << 20;
constexpr size_t kMaxRecords = 500'000;  // invoices and their items
constexpr size_t kMaxText = 1000;        // any text the reader keeps

std::string Lower(const std::string& s) { return QString::fromStdString(s).toLower().toStdString(); }

// The JSON text of the archive: its entry named as the archive, read in memory.
// A file that cannot be opened or unpacked stops the load with its reason; so
// does one larger than any download, read within those bounds only.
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
    const char* entry = zip_get_name(zip.get(), static_cast<zip_uint64_t>(i), 0);
    const std::string name = entry ? entry : "";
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
  if (!(st.valid & ZIP_STAT_SIZE) || st.size > kMaxJsonBytes) {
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

// A plain .json, bounded as an archive's entry is.
std::string FileText(const std::filesystem::path& file, std::string& refusal) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    refusal = "Cannot read " + file.string();
    return {};
  }
  std::string text;
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(file, ec);
  if (!ec && size <= kMaxJsonBytes) {
    // One byte more than the bound tells a file that grew since.
    text.resize(static_cast<size_t>(size) + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
  }
  if (ec || size > kMaxJsonBytes || text.size() > size) {
    refusal = "The file " + file.string() + " is too large for a portal download";
    return {};
  }
  return text;
}

// The download's objects and lists that the reader reads.
enum class TLevel : uint8_t { Document, Top, Suppliers, Supplier, Invoices, Invoice, Items, Item, Detail, Credit };
// A value's kind as the portal writes it.
enum class TKind : uint8_t { Text, Date, Amount, List, Object };

// The keys the reader takes, where they stand and the kind the portal gives
// them; a list or object opens the level named. Every other key of a real
// download is passed over, whatever it holds: "fp" and the sections b2ba,
// cdn, cdna, isd, isda, impg, impgsez, tds, tcs, ecom; a supplier's cfs3b,
// fldtr1, flprdr1 and dtcancel (a date, "27-Aug-19", or absent); an
// invoice's pos, atyp, aspd ("Dec-18"), diff_percent, srctyp, irn and
// irngendate; an item's num. (resilient-tech/india-compliance:
// india_compliance/gst_india/data/test_gstr_2a.json, the download its tests
// read, and utils/gstr_2/gstr_2a.py, which reads those extra fields.)
struct TKey {
  TLevel at;
  const char* name;
  TKind kind;
  TLevel opens = TLevel::Document;
  std::string TGstr2PortalItem::*text = nullptr;  // where a text goes
  double TGstr2PortalItem::*amount = nullptr;     // where an amount goes
};
using I = TGstr2PortalItem;
const TKey kKeys[] = {
    {TLevel::Top, "gstin", TKind::Text},
    {TLevel::Top, "b2b", TKind::List, TLevel::Suppliers},
    {TLevel::Supplier, "ctin", TKind::Text, {}, &I::GSTIN},
    {TLevel::Supplier, "cfs", TKind::Text, {}, &I::CFS},
    {TLevel::Supplier, "inv", TKind::List, TLevel::Invoices},
    {TLevel::Invoice, "inum", TKind::Text, {}, &I::InvNo},
    {TLevel::Invoice, "idt", TKind::Date},  // dd-mm-yyyy
    {TLevel::Invoice, "val", TKind::Amount, {}, nullptr, &I::InvAmt},
    {TLevel::Invoice, "rchrg", TKind::Text, {}, &I::IsRC},       // "Y" or "N", as read
    {TLevel::Invoice, "inv_typ", TKind::Text, {}, &I::InvType},  // its code, as read
    {TLevel::Invoice, "chksum", TKind::Text, {}, &I::ChkSum},
    {TLevel::Invoice, "itms", TKind::List, TLevel::Items},
    {TLevel::Item, "itm_det", TKind::Object, TLevel::Detail},
    {TLevel::Item, "itc", TKind::Object, TLevel::Credit},
    {TLevel::Detail, "rt", TKind::Amount, {}, nullptr, &I::GSTRate},
    {TLevel::Detail, "txval", TKind::Amount, {}, nullptr, &I::TValue},
    {TLevel::Detail, "iamt", TKind::Amount, {}, nullptr, &I::IGST},
    {TLevel::Detail, "camt", TKind::Amount, {}, nullptr, &I::CGST},
    {TLevel::Detail, "samt", TKind::Amount, {}, nullptr, &I::SGST},
    {TLevel::Detail, "csamt", TKind::Amount, {}, nullptr, &I::Cess},
    {TLevel::Credit, "elg", TKind::Text, {}, &I::Eli},
    {TLevel::Credit, "tx_i", TKind::Amount, {}, nullptr, &I::ITC_IGST},
    {TLevel::Credit, "tx_c", TKind::Amount, {}, nullptr, &I::ITC_CGST},
    {TLevel::Credit, "tx_s", TKind::Amount, {}, nullptr, &I::ITC_SGST},
    {TLevel::Credit, "tx_cs", TKind::Amount, {}, nullptr, &I::ITC_Cess},
};

const TKey* KeyAt(TLevel level, const std::string& name) {
  for (const TKey& k : kKeys)
    if (k.at == level && name == k.name) return &k;
  return nullptr;
}

std::string KindText(TKind kind) {
  switch (kind) {
    case TKind::Text: return "a text";
    case TKind::Amount: return "an amount";
    case TKind::List: return "a list";
    case TKind::Object: return "an object";
    case TKind::Date: break;
  }
  return "a date";
}

// A value as a refusal shows it: texts in quotes, at most 40 characters.
std::string Shown(std::string_view raw, bool quoted) {
  std::string cut(raw.substr(0, 40));
  if (raw.size() > 40) {
    while (!cut.empty() && (static_cast<unsigned char>(raw[cut.size()]) & 0xC0) == 0x80) cut.pop_back();  // whole characters
    cut += "...";
  }
  return quoted ? "\"" + cut + "\"" : cut;
}

// A value the download holds, as the reader meets it.
struct TSeen {
  enum { Null, Text, Number, Other, Open } what;
  std::string shown;  // as a refusal shows it
  std::string text = {};  // a text's characters
  double number = 0;
  TKind opens = TKind::Text;  // of a list or object begun
};

struct TInvoiceRead {
  int place = 0;  // among its supplier's invoices, from 1
  I head;         // its own fields as read
  std::string date;
  std::vector<I> items;
  std::string fault;  // the first thing wrong with it, after "its "
};
struct TSupplierRead {
  int place = 0;  // in b2b, from 1
  I head;         // ctin and cfs
  std::vector<TInvoiceRead> invoices;
  std::string fault;
};

// The download read as nlohmann's SAX parser walks it, keeping only the
// business-to-business invoices: the memory taken is the items kept,
// whatever the nesting of the text or the sections passed over.
class TDownloadReader {
 public:
  using json = nlohmann::json;
  explicit TDownloadReader(std::string name) : name_(std::move(name)) {}

  bool null() { return Value({TSeen::Null, "null"}); }
  bool boolean(bool b) { return Value({TSeen::Other, b ? "true" : "false"}); }
  bool number_integer(json::number_integer_t n) {
    return Value({TSeen::Number, std::to_string(n), "", static_cast<double>(n)});
  }
  bool number_unsigned(json::number_unsigned_t n) {
    return Value({TSeen::Number, std::to_string(n), "", static_cast<double>(n)});
  }
  bool number_float(json::number_float_t d, const std::string& raw) {
    return Value({TSeen::Number, Shown(raw, false), "", d});
  }
  bool string(std::string& s) { return Value({TSeen::Text, Shown(s, true), std::move(s)}); }
  bool binary(json::binary_t&) { return Value({TSeen::Other, "binary"}); }
  bool start_object(size_t) { return Value({TSeen::Open, "{...}", "", 0, TKind::Object}); }
  bool start_array(size_t) { return Value({TSeen::Open, "[...]", "", 0, TKind::List}); }
  bool key(std::string& k) {
    key_ = std::move(k);
    return true;
  }
  bool end_object() { return End(); }
  bool end_array() { return End(); }
  bool parse_error(size_t at, const std::string& token, const nlohmann::detail::exception& e) {
    // A number past the range of amounts (1e999) ends the parse: told as the
    // amount it is where the reader reads one.
    const TKey* k = skipped_ == 0 && !levels_.empty() ? KeyAt(levels_.back(), key_) : nullptr;
    if (e.id == 406 && k && k->kind == TKind::Amount) {
      Fault("its " + key_ + " " + Shown(token, false) + " is not an amount");
      Resolve();
      stopped_ = told_;
    } else if (e.id == 406) {
      stopped_ = name_ + " is no GSTR-2/2A JSON: its number " + Shown(token, false) + " at byte " + std::to_string(at) +
                 " is beyond any amount";
    } else {
      stopped_ = name_ + " is no GSTR-2/2A JSON: it is not well-formed at byte " + std::to_string(at);
    }
    return false;
  }

  // Why nothing is loaded, or empty when items holds the invoices' items.
  std::string Refusal(const std::string& firmGSTIN) const {
    if (tooMany_)
      return name_ + " holds more than " + std::to_string(kMaxRecords) +
             " invoices and items: it is too large for a portal download";
    if (!stopped_.empty()) return stopped_;
    if (notObject_) return name_ + " is no GSTR-2/2A JSON: its top is not an object";
    if (!gstin_) return name_ + " is no GSTR-2/2A JSON: it names no GSTIN";
    if (*gstin_ != firmGSTIN) return "GSTIN of Trade (" + firmGSTIN + ") and Imported file (" + *gstin_ + ") Mismatch";
    if (!top_.empty()) return name_ + " is no GSTR-2/2A JSON: its " + top_;
    return told_;
  }
  std::vector<I> items;

 private:
  // A value where the reader stands.
  bool Value(TSeen v) {
    if (skipped_ > 0) {
      Pass(v);
      return true;
    }
    const TLevel level = levels_.empty() ? TLevel::Document : levels_.back();
    if (level == TLevel::Document) {
      if (v.what == TSeen::Open && v.opens == TKind::Object) {
        levels_.push_back(TLevel::Top);
      } else {
        notObject_ = true;
        Pass(v);
      }
      return true;
    }
    if (level == TLevel::Suppliers || level == TLevel::Invoices || level == TLevel::Items) return Element(v, level);
    const TKey* k = KeyAt(level, key_);
    if (!k || v.what == TSeen::Null) {  // passed over; a null is as good as absent
      Pass(v);
      return true;
    }
    const bool container = k->kind == TKind::List || k->kind == TKind::Object;
    if (container && v.what == TSeen::Open && v.opens == k->kind) {
      levels_.push_back(k->opens);
    } else if (level == TLevel::Top) {
      // A GSTIN of another kind, or one too long for a GSTIN, names none.
      if (k->kind == TKind::Text && v.what == TSeen::Text && v.text.size() <= 60) gstin_ = v.text;
      if (container && top_.empty()) top_ = key_ + " " + v.shown + " is not " + KindText(k->kind);
      Pass(v);
    } else if (k->kind == TKind::Date) {
      // A date of another kind is told by its value.
      invoice().date = v.what == TSeen::Text ? v.text : v.shown;
      Pass(v);
    } else if (k->kind == TKind::Text && v.what == TSeen::Text && v.text.size() <= kMaxText) {
      Carrier(level).*(k->text) = std::move(v.text);
    } else if (k->kind == TKind::Text && v.what == TSeen::Text) {
      Fault("its " + key_ + " holds " + std::to_string(v.text.size()) + " characters, more than a download has");
    } else if (k->kind == TKind::Amount && v.what == TSeen::Number && std::isfinite(v.number)) {
      Carrier(level).*(k->amount) = v.number;
    } else {
      Fault("its " + key_ + " " + v.shown + " is not " + KindText(k->kind));
      Pass(v);
    }
    return true;
  }

  // An element of b2b, inv or itms: an object is a supplier, an invoice or an item.
  bool Element(const TSeen& v, TLevel list) {
    const TLevel element = list == TLevel::Suppliers  ? TLevel::Supplier
                           : list == TLevel::Invoices ? TLevel::Invoice
                                                      : TLevel::Item;
    if (v.what != TSeen::Open || v.opens != TKind::Object) {
      const char* what = element == TLevel::Supplier ? "a supplier" : element == TLevel::Invoice ? "an invoice" : "an item";
      if (element == TLevel::Supplier) {
        if (top_.empty()) top_ = "b2b holds " + v.shown + ", which is not " + what;
      } else {
        Fault(std::string("its ") + (element == TLevel::Invoice ? "inv" : "itms") + " holds " + v.shown +
              ", which is not " + what);
      }
      Pass(v);
      return true;
    }
    if (element != TLevel::Supplier && ++records_ > kMaxRecords) {
      tooMany_ = true;
      return false;  // read far enough to refuse it
    }
    levels_.push_back(element);
    if (element == TLevel::Supplier) {
      supplier_ = {};
      supplier_.place = ++suppliers_;
    } else if (element == TLevel::Invoice) {
      TInvoiceRead& inv = supplier_.invoices.emplace_back();
      inv.place = static_cast<int>(supplier_.invoices.size());
      inv.head.SrNo = ++invoices_;  // an invoice without items uses up its number too
    } else {
      invoice().items.emplace_back();
    }
    return true;
  }

  bool End() {
    if (skipped_ > 0) {
      --skipped_;
    } else if (!levels_.empty()) {
      if (levels_.back() == TLevel::Supplier) Resolve();
      levels_.pop_back();
    }
    return true;
  }

  // A value not read: a list or object is walked through unread.
  void Pass(const TSeen& v) { skipped_ += v.what == TSeen::Open; }

  TInvoiceRead& invoice() { return supplier_.invoices.back(); }
  // The structure a level's fields go into.
  I& Carrier(TLevel level) {
    if (level == TLevel::Supplier) return supplier_.head;
    if (level == TLevel::Invoice) return invoice().head;
    return invoice().items.back();
  }
  // What is wrong, on the invoice being read or else on its supplier.
  void Fault(const std::string& what) {
    const bool inInvoice = std::find(levels_.begin(), levels_.end(), TLevel::Invoice) != levels_.end();
    std::string& fault = inInvoice ? invoice().fault : supplier_.fault;
    if (fault.empty()) fault = what;
  }

  // The supplier read: its invoices' items, each with its invoice's and its
  // supplier's fields, or the first thing wrong with them. A refused file
  // keeps nothing more.
  void Resolve() {
    TSupplierRead supplier = std::exchange(supplier_, {});
    if (!told_.empty()) return;
    const std::string& ctin = supplier.head.GSTIN;
    const std::string place = "at place " + std::to_string(supplier.place) + " of b2b";
    const std::string name = ctin.empty() ? "the supplier " + place : ctin;
    if (!supplier.fault.empty()) {
      told_ = "The supplier " + (ctin.empty() ? place : ctin) + ": " + supplier.fault;
      items.clear();
      return;
    }
    for (TInvoiceRead& inv : supplier.invoices) {
      const std::string invoiceName = inv.head.InvNo.empty() ? "at place " + std::to_string(inv.place) : inv.head.InvNo;
      const QDate date = ParsePortalDate(inv.date);
      if (!inv.fault.empty())
        told_ = "The invoice " + invoiceName + " of " + name + ": " + inv.fault;
      else if (!date.isValid())
        told_ = "The date '" + inv.date + "' of the invoice " + invoiceName + " of " + name +
                " is not a day-month-year date";
      if (!told_.empty()) {
        items.clear();
        return;
      }
      for (I& r : inv.items) {
        r.SrNo = inv.head.SrNo;
        r.GSTIN = ctin;
        r.CFS = supplier.head.CFS;
        r.InvNo = inv.head.InvNo;
        r.InvDate = date;
        r.InvAmt = inv.head.InvAmt;
        r.StateID = ListIndexOfStateCode(ctin.substr(0, 2));
        r.IsRC = inv.head.IsRC == "Y" ? "Yes" : "No";
        r.InvType = Gstr2PortalInvoiceType(inv.head.InvType);
        r.ChkSum = inv.head.ChkSum;
        items.push_back(std::move(r));
      }
    }
  }

  std::string name_;
  std::vector<TLevel> levels_;  // the open objects and lists read
  int skipped_ = 0;             // how deep the value passed over nests
  std::string key_;             // of the value to come
  std::optional<std::string> gstin_;
  bool notObject_ = false, tooMany_ = false;
  std::string top_;      // a section at the top of the wrong kind
  std::string stopped_;  // why the parse ended early
  std::string told_;     // the first supplier or invoice found wrong
  TSupplierRead supplier_;
  int suppliers_ = 0, invoices_ = 0;
  size_t records_ = 0;
};

TGstr2PortalLoad Load(const std::filesystem::path& file, const std::string& firmGSTIN) {
  TGstr2PortalLoad load;
  if (file.string().find("R2") == std::string::npos) {
    load.refusal = kNotGstr2PortalFile;
    return load;
  }
  const bool archive = QString::fromStdString(file.extension().string()).toUpper() == ".ZIP";
  std::string text = archive ? ArchiveJson(file, load.refusal) : FileText(file, load.refusal);
  if (!load.refusal.empty()) return load;
  TDownloadReader reader(file.filename().string());
  nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &reader);
  std::string().swap(text);
  load.refusal = reader.Refusal(firmGSTIN);
  if (load.refusal.empty()) load.items = std::move(reader.items);
  return load;
}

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

TGstr2PortalLoad LoadGstr2PortalFile(const std::filesystem::path& file, const std::string& firmGSTIN) noexcept {
  // Whatever the reading meets, the import's form is told and nothing is loaded.
  try {
    return Load(file, firmGSTIN);
  } catch (const std::bad_alloc&) {
    return {{}, "There is not memory enough to read " + file.string()};
  } catch (const std::exception& e) {
    return {{}, "Cannot read " + file.string() + ": " + e.what()};
  }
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
