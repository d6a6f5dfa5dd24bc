#pragma once
// What an e-way bill dialog needs of the document form that owns it. The
// dialog keeps nothing of its own: it edits the transport columns of the
// form's open header and reads its lines, so every document form with
// transport details (sale bills, challans, job-work bills) implements this and
// hands itself to RuneWayBill.
#include "platform/Connection.h"
#include "platform/DataSet.h"

namespace tarn {

class TeWayBillDocument {
 public:
  virtual ~TeWayBillDocument() = default;
  // The header row the form has open, with BillNo1, BillDate, PartyID, Gross,
  // CGST, SGST, IGST, Cess, Net and the transport columns TransportID, LRNo,
  // LRDate, VehicleNo, Distance, SubTypeID, DocTypeID, TrModeID.
  virtual TDataSet& eWayHeader() = 0;
  // The header's lines in the form's order, with ItemID, Quantity, Gross and
  // the rates SGSTRt, CGSTRt, IGSTRt, CessRt.
  virtual TDataSet& eWayLines() = 0;
  // The firm-year data file holding the document's party, items and transporters.
  virtual TConnection& eWayData() = 0;
  // Posts the header under the form's own rules; false when refused (the form
  // has said why) and the header stays in editing.
  virtual bool eWayPostHeader() = 0;
};

}  // namespace tarn
