#pragma once
// The portal's download of the invoices the firm's suppliers reported
// (GSTR-2/2A, a .json or a .zip holding one): read into one row per invoice
// item, and stored as the portal invoices of the return's month in place of
// the month's earlier ones. Plain code without widgets.
#include <QDate>

#include <filesystem>
#include <string>
#include <vector>

#include "gst/monthly/Gstr2Return.h"
#include "platform/Connection.h"

namespace tarn {

extern const char* const kNotGstr2PortalFile;  // "Invalid JSON file, Please download GSTR-2/2A JSON"

struct TGstr2PortalItem {
  int SrNo = 0;  // the invoice's number in the file, from 1
  std::string GSTIN, CFS, InvNo;
  QDate InvDate;
  double InvAmt = 0;
  std::string StateID, IsRC, InvType, ChkSum;
  double GSTRate = 0, TValue = 0, IGST = 0, CGST = 0, SGST = 0, Cess = 0;
  std::string Eli;  // the credit's eligibility
  double ITC_IGST = 0, ITC_CGST = 0, ITC_SGST = 0, ITC_Cess = 0;
};

struct TGstr2PortalLoad {
  std::vector<TGstr2PortalItem> items;
  std::string refusal;  // why nothing was loaded; empty when the file was read
};

// Reads the download at file, its b2b invoices only; the other sections
// and fields of a real download are passed over. A path without "R2", a
// file or archive entry over 256 MB, text that is no JSON, whose top is no
// object or that has no "gstin", another taxpayer's file, a field read of
// another kind than the portal's (an amount that is no finite number, a
// date not in the portal's day-month-year form), more than 500000
// invoices and items, an archive without the JSON of its own name or with
// an entry naming a folder, or a failure of any kind while reading:
// nothing is loaded and the refusal says why, naming the invoice and the
// field where there is one.
TGstr2PortalLoad LoadGstr2PortalFile(const std::filesystem::path& file, const std::string& firmGSTIN) noexcept;

// "Regular", "Deemed Exports", ... of the portal's invoice type code; empty for another code.
std::string Gstr2PortalInvoiceType(const std::string& code);
// The stored type code "01" to "04" of such a text; empty for another.
std::string Gstr2PortalInvoiceTypeID(const std::string& text);
// dd-mm-yyyy; an invalid date for text of another form.
QDate ParsePortalDate(const std::string& text);

// Replaces the portal invoices of the period's month by the items' invoices,
// in one transaction: a failure leaves the stored month, its statuses and its
// links as they were. The return's own invoices lose their links.
void ImportGstr2Portal(TConnection& data, TGstr2Return& gstr2, const std::vector<TGstr2PortalItem>& items);

}  // namespace tarn
