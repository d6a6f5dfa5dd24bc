/*
 * Supplies the pieces of print data that bills have in common: the firm and account blocks, the
 * tax summary heads, the logo and sign, and the optional extra fields. An extra field joins a
 * setting (switched on, heading, sequence number) with a value from the printed row;
 * BillExtraFieldsOf takes the settings through a function, so that ItemExtraFieldsOf can reuse it
 * with both halves in one row. The Write functions only add keys, so the caller must have opened
 * the master section of the document first.
 */
#include "printing/bills/BillExtraFields.h"

#include <QDate>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Paths.h"
#include "platform/Query.h"
#include "printing/PrintDataKeys.h"
#include "printing/PrintValues.h"

namespace tarn {

namespace {

std::string Nth(const char* name, int k) { return name + std::to_string(k); }
int Number(const std::string& text) { return text.empty() ? 0 : std::atoi(text.c_str()); }

// The table name is joined into the SQL because a parameter cannot stand for a table; callers here
// pass literals only. No value means no such row, which differs from a row with an empty
// description.
std::optional<std::string> Description(TConnection& data, const char* table, long long id) {
  if (id <= 0) return std::nullopt;
  TQuery q(&data, std::string("SELECT Description FROM ") + table + " WHERE mainID = :id");
  q.SetUpdateMode(TUpdateMode::umMemoryOnly);
  q.SetParam("id", TValue{id});
  q.Open();
  if (q.IsEmpty()) return std::nullopt;
  return q.FieldByName("Description").AsString();
}

}  // namespace

// Text that is no real date in day/month/year form gives an empty string, as null does: 31/02/2024
// is dropped.
std::string PrintedDateOf(TDataSet& row, const std::string& field) {
  TField& f = row.FieldByName(field);
  if (f.IsNull()) return {};
  const std::string text = f.AsString();
  return QDate::fromString(QString::fromStdString(text), "dd/MM/yyyy").isValid() ? text : std::string();
}

// ExMasID names two things: in the settings the list, whose description becomes the heading, and
// in the values the entry chosen from it. A slot is left out when its switch is not exactly Yes,
// or when its list, entry, date or text is missing, so no heading stands without a value.
TExtraFields BillExtraFieldsOf(TConnection& data, const std::function<std::string(const std::string&)>& setting,
                               TDataSet& values) {
  TExtraFields fields;
  for (int k = 1; k <= 4; ++k) {
    if (setting(Nth("ExMasYN", k)) != "Yes") continue;
    const auto list = Description(data, "mst_FlexMas", Number(setting(Nth("ExMasID", k))));
    if (!list) continue;
    if (const auto value = Description(data, "trn_FlexMas", values.FieldByName(Nth("ExMasID", k)).AsInteger()))
      fields.Add(Number(setting(Nth("SeqM", k))), *list, *value);
  }
  for (int k = 1; k <= 2; ++k)
    if (setting(Nth("ExDateYN", k)) == "Yes" && !PrintedDateOf(values, Nth("ExDate", k)).empty())
      fields.Add(Number(setting(Nth("SeqD", k))), setting(Nth("ExDateHd", k)), PrintedDateOf(values, Nth("ExDate", k)));
  for (int k = 1; k <= 4; ++k)
    if (setting(Nth("ExOthYN", k)) == "Yes" && !values.FieldByName(Nth("ExOth", k)).AsString().empty())
      fields.Add(Number(setting(Nth("SeqO", k))), setting(Nth("ExOthHd", k)), values.FieldByName(Nth("ExOth", k)).AsString());
  return fields;
}


// The text starts with a space and has no comma at either end, so the query supplies the comma and
// a table under the alias i. ExMasYN and ExMasID are renamed because the line's own ExMasID
// columns hold the chosen entries.
const char* const kItemExtraSettingColumns =
    " i.ExMasYN1 AS iExMasYN1, i.ExMasYN2 AS iExMasYN2, i.ExMasYN3 AS iExMasYN3, i.ExMasYN4 AS iExMasYN4,"
    " i.ExMasID1 AS iExMasID1, i.ExMasID2 AS iExMasID2, i.ExMasID3 AS iExMasID3, i.ExMasID4 AS iExMasID4,"
    " i.SeqM1, i.SeqM2, i.SeqM3, i.SeqM4, i.ExDateYN1, i.ExDateYN2, i.ExDateHd1, i.ExDateHd2, i.SeqD1, i.SeqD2,"
    " i.ExOthYN1, i.ExOthYN2, i.ExOthYN3, i.ExOthYN4, i.ExOthHd1, i.ExOthHd2, i.ExOthHd3, i.ExOthHd4,"
    " i.SeqO1, i.SeqO2, i.SeqO3, i.SeqO4";

TExtraFields ItemExtraFieldsOf(TConnection& data, TDataSet& lines) {
  return BillExtraFieldsOf(
      data,
      [&lines](const std::string& name) {
        // Must match the aliases in kItemExtraSettingColumns: ExMasID2 is read as iExMasID2, while
        // SeqM2 keeps its name.
        const bool aliased = name.rfind("ExMasYN", 0) == 0 || name.rfind("ExMasID", 0) == 0;
        return lines.FieldByName(aliased ? "i" + name : name).AsString();
      },
      lines);
}

namespace mk = key::master;

// Any layout other than 1 or 2 writes no head; layout 2 leaves the first one unwritten.
void WriteSummaryHeads(TPrintDataWriter& w, int taxLayout) {
  if (taxLayout == 1) {
    w.Key(mk::SumHead1, "Central Tax");
    w.Key(mk::SumHead2, IsUTState ? "UT Tax" : "State Tax");
  } else if (taxLayout == 2) {
    w.Key(mk::SumHead2, "Inter State Tax");
  }
}

void WriteFirmBlock(TPrintDataWriter& w, const TRowText& firm, const TFirmLabels& labels) {
  w.Key(mk::Title, firm("BillTitle"));
  w.Key(mk::FirmName, CurrentFirmName);
  w.Key(mk::fAdd(1), firm("Address1") + " " + firm("Address2"));
  w.Key(mk::fAdd(2), firm("Address3") + " " + firm("Address4"));
  w.Key(mk::fAdd(3), firm("CityName") + " : " + firm("PinCode"));
  w.Key(mk::fAdd(4), JoinPresent({Labelled(labels.phone, firm("PhoneNo")), Labelled(labels.mobile, firm("MobileNo"))}));
  if (labels.panLine)
    w.Key(mk::fAdd(5), JoinPresent({Labelled("PAN : ", firm("PAN")), Labelled("EmailID : ", firm("EmailID"))}));
  w.Key(mk::fGSTIN, firm("GSTIN"));
}

// The fifth address line comes ready-made from the caller, unlike the firm's, which is built from
// PAN and email.
void WriteAccountBlock(TPrintDataWriter& w, const TRowText& party, const std::string& add5) {
  w.Key(mk::Party, party("PartyName"));
  w.Key(mk::Add(1), party("Address1") + " " + party("Address2"));
  w.Key(mk::Add(2), party("Address3") + " " + party("Address4"));
  w.Key(mk::Add(3), party("CityName") + " : " + party("PinCode"));
  w.Key(mk::Add(4), JoinPresent({Labelled("Phone: ", party("PhoneNo")), Labelled("Mobile: ", party("MobileNo"))}));
  w.Key(mk::Add(5), add5);
  w.Key(mk::State, StateCodeOfListIndex(party("StateID")) + "-" + party("StateName"));
  w.Key(mk::GSTIN, party("GSTIN"));
}

// On pre-printed paper the logo and heading are switched off, but the sign is decided the same way
// on both.
void WriteLogoAndSign(TPrintDataWriter& w, const TRowText& firm, bool prePrinted) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!prePrinted) {
    const fs::path logo = ProgramPath(AppFolder, "Image/" + firm("LogoFile"));
    // The overload with an error code returns false for a missing or unreadable path instead of
    // throwing, so the bill goes on without a logo.
    if (!firm("LogoFile").empty() && fs::is_regular_file(logo, ec)) {
      w.Key(mk::LogoPrint, PrintFlag(firm("IsLogo") == "Yes"));
      w.Key(mk::LogoFile, logo.string());
    } else {
      w.Key(mk::LogoPrint, PrintFlag(false));
    }
    w.Key(mk::Heading, PrintFlag(true));
  } else {
    w.Key(mk::LogoPrint, PrintFlag(false));
    w.Key(mk::Heading, PrintFlag(false));
  }
  // The path is written even when the flag is off, so the flag alone tells whether to print the
  // sign.
  w.Key(mk::SignPrint, PrintFlag(!FirmSignPath.empty() && fs::is_regular_file(FirmSignPath, ec) && FirmHasSign));
  w.Key(mk::SignFile, FirmSignPath);
}

}  // namespace tarn
