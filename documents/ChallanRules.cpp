/*
 * Numbers challans, words the refusals of a save, edit or delete, and keeps two kinds of links in
 * trn_DC and trn_DCDtl: receipts counted on the issued lines, and bills marked on the challans
 * they took. The functions hold no state between calls and work on the connection given. A refusal
 * comes back as text, empty when allowed, while a challan billed elsewhere is thrown as an error.
 * No transaction is started here, so changes that belong together need the caller's.
 */
#include "documents/ChallanRules.h"

#include "documents/BillNumbering.h"
#include "documents/SaleBillChecks.h"
#include "framework/DisplayFormat.h"
#include "platform/Errors.h"
#include "platform/Rounding.h"

namespace tarn {

// The letters are stored in trn_DC and compared in the queries below, so a changed letter would no
// longer match the rows already saved.
const char* const kChallanIssue = "I";
const char* const kChallanReceive = "R";
const char* const kChallanGeneral = "G";
const char* const kChallanProforma = "P";
const char* const kChallanJobWork = "JOBW";
const char* const kChallanBranchTransfer = "BTRA";
const char* const kChallanLinkSale = "S";
const char* const kChallanLinkJob = "J";

const char* const kChallanInvalidDate = "Invalid Date";
const char* const kDuplicateChallanNo = "Duplicate Challan No.";
const char* const kDuplicateProformaNo = "Duplicate Porforma No.";
const char* const kReceivedNoEdit = "Received found against this challan, you can not Edit";
const char* const kReceivedNoDelete = "Received found against this challan, you can not delete";
const char* const kChallanNotFound = "This challan does not exists";
const char* const kNoItemPending = "No item pending against this challan";
// Ends in a space because ReceiptLimitRefusal appends the quantity.
const char* const kReceiptLimit = "Quantity can not grater than ";
const char* const kReceiptNoEdit = "Once you entered data, you can not edit";
// A program built without challan printing (tests alone are) tells it rather than print nothing.
const char* const kChallanPrintingNotAvailable = "Challan printing is not available yet";
// A challan billed by another computer meanwhile would be billed twice.
const char* const kChallanBilledMeanwhile = "This challan has been billed meanwhile, the bill is not saved";

namespace {
TValue Id(long long v) { return TValue{v}; }
TValue Text(const std::string& s) { return TValue{s}; }
}  // namespace

// The tag is tested before the type, so a receive challan keeps its job-work caption even with
// type "BTRA"; the type only tells issue challans apart.
std::string ChallanCaption(const std::string& tag, const std::string& type) {
  if (tag == kChallanGeneral) return "Delivery Challan (General)";
  if (tag == kChallanProforma) return "Proforma Invoice";
  if (tag == kChallanReceive) return "Delivery Challan Receive (Jobwork) IR";
  if (type == kChallanBranchTransfer) return "Delivery Challan Issue (Branch Transfer)";
  return "Delivery Challan Issue (Jobwork) IR";
}

std::string ChallanDateRefusal(const QDate& date, const QDate& finYearStart, const QDate& finYearEnd) {
  return SaleYearDateRefusal(date, finYearStart, finYearEnd, kChallanInvalidDate);
}

// Counts on from the highest number, so gaps stay open: after 1, 2 and 5 comes 6. Nothing is
// reserved by asking.
long long NextChallanBillNo(TConnection& data, long long firmID, long long finYearID, long long bookID,
                            const std::string& tag) {
  const TValue last = data.Scalar(
      "SELECT max(BillNo) FROM trn_DC WHERE FinYearID = :y AND FirmID = :f AND BookID = :b AND Tag = :t",
      {{":y", Id(finYearID)}, {":f", Id(firmID)}, {":b", Id(bookID)}, {":t", Text(tag)}});
  return ValueToInteger(last) + 1;
}

// Each code brings its own slash, so one code alone gives "DC/7" or "7/24-25".
std::string ComposeChallanNo(const std::string& bookCode, long long billNo, const std::string& bookCodeS) {
  std::string text = bookCode.empty() ? std::string() : bookCode + "/";
  text += std::to_string(billNo);
  if (!bookCodeS.empty()) text += "/" + bookCodeS;
  return text;
}

// Both are cleared first, since the row callback does not run for an unknown book and the caller's
// old codes would remain.
void ChallanBookCodes(TConnection& data, long long bookID, std::string& bookCode, std::string& bookCodeS) {
  bookCode.clear();
  bookCodeS.clear();
  data.ForEachRow("SELECT BookCode, BookCodeS FROM mst_Book WHERE mainID = :b", {{":b", Id(bookID)}},
                  [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                    bookCode = ValueToString(v[0]);
                    bookCodeS = ValueToString(v[1]);
                  });
}

// The number runs across all books of the kind. Text order follows the count while the digits keep
// one width, as in "DC/009" and "DC/010".
std::string NextGeneralChallanNo(TConnection& data, long long firmID, long long finYearID, const std::string& tag) {
  const TValue last = data.Scalar(
      "SELECT BillNo1 FROM trn_DC WHERE FinYearID = :y AND FirmID = :f AND Tag = :t ORDER BY BillNo1 DESC LIMIT 1",
      {{":y", Id(finYearID)}, {":f", Id(firmID)}, {":t", Text(tag)}});
  return NextHandBillNo(ValueToString(last));
}

// A negative :b switches the book test off, so one query serves numbering by book and by kind
// alone.
long long DuplicateChallanCount(TConnection& data, const std::string& billNo1, long long firmID, long long finYearID,
                                long long bookID, const std::string& tag, long long mainID) {
  return ValueToInteger(data.Scalar(
      "SELECT count(*) FROM trn_DC WHERE BillNo1 = :n AND FirmID = :f AND FinYearID = :y AND Tag = :t"
      " AND (:b < 0 OR BookID = :b) AND mainID <> :id",
      {{":n", Text(billNo1)}, {":f", Id(firmID)}, {":y", Id(finYearID)}, {":t", Text(tag)}, {":b", Id(bookID)},
       {":id", Id(mainID)}}));
}

// The difference is rounded again because binary fractions leave a remainder: 0.3 - 0.1 - 0.2 is
// not exactly 0. The result is not cut off at 0, so it is negative when more came back than was
// sent.
double PendingQuantity(double quantity, double rQty, double wQty) {
  return R2(R2(quantity) - R2(rQty) - R2(wQty));
}

// With 10 pending, 8 received and 2 wasted fit, as equality is allowed; 8 and 2.5 are refused with
// "10.00" in the message. Both sides are rounded so that 0.1 + 0.2 still fits 0.3.
std::string ReceiptLimitRefusal(double bQty, double quantity, double wQty) {
  if (R2(bQty) >= R2(quantity + wQty)) return {};
  return kReceiptLimit + DisplayFigure(bQty, {TFigure::Quantity, "0.00"});
}

// Rounding keeps a tiny remainder, left by adding a receipt and taking it off again, from locking
// the challan.
bool ChallanHasReceipts(TConnection& data, long long challanID) {
  return ValueToInteger(data.Scalar("SELECT count(*) FROM trn_DCDtl WHERE ParentID = :id"
                                    " AND round(IFNULL(rQty, 0) + IFNULL(wQty, 0), 2) > 0",
                                    {{":id", Id(challanID)}})) > 0;
}

std::vector<TReceiptLine> StoredReceiptLines(TConnection& data, long long receiveID) {
  std::vector<TReceiptLine> lines;
  data.ForEachRow("SELECT LinkID, Quantity, wQty FROM trn_DCDtl WHERE ParentID = :id ORDER BY mainID",
                  {{":id", Id(receiveID)}}, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                    lines.push_back({ValueToInteger(v[0]), ValueToDouble(v[1]), ValueToDouble(v[2])});
                  });
  return lines;
}

// Changing a stored receipt from 4 to 6 takes two calls: the old lines with -1, then the new ones
// with 1, so rQty goes from 4 to 0 to 6. The old lines must be read before they are overwritten.
// The pending limit is not checked here.
void PostReceipts(TConnection& data, const std::vector<TReceiptLine>& lines, int sign) {
  for (const TReceiptLine& l : lines) {
    if (l.linkID <= 0) continue;
    // Relative updates: two receipts of one line entered at once both count.
    data.Execute("UPDATE trn_DCDtl SET rQty = IFNULL(rQty, 0) + :q, wQty = IFNULL(wQty, 0) + :w WHERE mainID = :id",
                 {{":q", TValue{sign * l.quantity}}, {":w", TValue{sign * l.wQty}}, {":id", Id(l.linkID)}});
  }
}

// The tag is fixed to issue, so a receive challan with the same number is not found. Among equal
// numbers the lowest mainID wins.
long long FindIssueChallan(TConnection& data, const std::string& billNo1, long long firmID, long long finYearID,
                           const std::string& type) {
  return ValueToInteger(data.Scalar(
      "SELECT mainID FROM trn_DC WHERE BillNo1 = :n AND Tag = :t AND Type = :k AND FirmID = :f AND FinYearID = :y"
      " ORDER BY mainID LIMIT 1",
      {{":n", Text(billNo1)}, {":t", Text(kChallanIssue)}, {":k", Text(type)}, {":f", Id(firmID)},
       {":y", Id(finYearID)}}));
}

// A positive linkCode2 alone decides whether the challan is taken; the letter only picks the
// wording, and anything but "J" reads as Sales.
std::string ChallanLinkRefusal(const std::string& linkCode1, long long linkCode2, bool edit) {
  if (linkCode2 <= 0) return {};
  const bool job = linkCode1 == kChallanLinkJob;
  if (edit)
    return job ? "This Challan Is Link In Jobwork, You Can Not Edit" : "This Challan Is Link In Sales, You Can Not Edit";
  return job ? "This Challan Is Link In Jobwork, You Can Not Delete" : "This Challan Is Link In Sales, You Can Not Delete";
}

// Only adds marks: a challan dropped from the bill keeps its mark until FreeBilledChallans
// releases it.
void MarkChallansBilled(TConnection& data, const std::vector<long long>& challanIDs, long long billID,
                        const std::string& letter) {
  if (challanIDs.empty()) return;
  // Every id is a parameter of its own: the list never becomes SQL text.
  TParams params{{":billID", Id(billID)}, {":letter", Text(letter)}};
  std::string in;
  for (size_t i = 0; i < challanIDs.size(); ++i) {
    const std::string name = ":c" + std::to_string(i);
    in += (i ? ", " : "") + name;
    params[name] = Id(challanIDs[i]);
  }
  // The challans were chosen while free; another computer may have billed one
  // since. Asked inside the save's write, so no bill can take it in between.
  const TValue taken = data.Scalar(
      "SELECT BillNo1 FROM trn_DC WHERE mainID IN (" + in +
          ") AND IFNULL(LinkCode2, 0) > 0 AND NOT (LinkCode1 = :letter AND LinkCode2 = :billID)"
          " ORDER BY mainID LIMIT 1",
      params);
  // The query leaves out this bill's own marks, so saving the same bill again passes. Throwing
  // before the update leaves every challan in the list as it was.
  if (!std::holds_alternative<std::monostate>(taken))
    throw EDatabaseError(std::string(kChallanBilledMeanwhile) + ": " + ValueToString(taken));
  data.Execute("UPDATE trn_DC SET LinkCode1 = :letter, LinkCode2 = :billID WHERE mainID IN (" + in + ")", params);
}

// Letter and id must both match, because a sale bill 12 and a job bill 12 are different bills.
void FreeBilledChallans(TConnection& data, long long billID, const std::string& letter) {
  data.Execute("UPDATE trn_DC SET LinkCode1 = '', LinkCode2 = 0 WHERE LinkCode1 = :letter AND LinkCode2 = :billID",
               {{":billID", Id(billID)}, {":letter", Text(letter)}});
}

}  // namespace tarn
