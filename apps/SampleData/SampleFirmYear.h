#pragma once
// A firm-year of sample documents, written into the program's own tables of
// an open data file as the forms save them: customers and suppliers,
// registered and not, in the firm's state and in others; goods, services and
// job-work items with their dated GST rates; openings of accounts and stock;
// sale bills (business to business, to consumers, large inter-state ones,
// cash bills), sale and purchase returns, purchases, service and job-work
// bills, other outward supplies, GST credit and debit notes, receipts and
// payments adjusted against bills, transport bills under reverse charge with
// their monthly self invoices, and productions. The engine benchmarks run on
// a large year, the demo firm on a small one; both come from here.
#include <QDate>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/Connection.h"

namespace tarn {

// How many of each kind the year holds, and over which days.
struct TSampleSize {
  int customers = 0, suppliers = 0, items = 0;  // items: goods; three service and three job-work items come besides
  int sales = 0, linesPerSale = 3, saleReturns = 0;
  int purchases = 0, purchaseReturns = 0;
  int serviceBills = 0, jobBills = 0, otherSupplies = 0;
  int creditNotes = 0, debitNotes = 0;
  int receipts = 0, payments = 0;
  int transportBills = 0;  // from unregistered transporters, tax paid by the firm
  int productions = 0;
  QDate from, to;  // the documents' days, both included
  // One calendar month of the range holds busySales of the sale bills, the
  // festival season; 0: the sales are spread evenly.
  int busyMonth = 0, busySales = 0;
  // Every so many-th bill to an unregistered buyer of another state is large,
  // above the limit the return reports invoice by invoice.
  int largeEvery = 20;
};

// The engine benchmarks' year from April of fromYear: 100,000 three-line sale
// bills (10,000 of them in October) for 2,000 customers and 300 items, 20,000
// purchases, 20,000 receipts and the rest in proportion.
TSampleSize BenchmarkYearSize(int fromYear);
// The demo's quarter, April to June of fromYear: a few hundred documents.
TSampleSize DemoQuarterSize(int fromYear);

struct TSampleFirm {
  int firmID = 1, finYearID = 0;
  std::string stateID = "11";  // the firm's state (its position in the state list)
  // The firm rounds the Net of its bills off to a whole amount (sales, service,
  // job-work bills and purchases alike).
  bool roundOff = true;
};

// The sums of one kind of document in one month, as the monthly summary shows them.
struct TSampleFigures {
  int count = 0;
  double net = 0, gross = 0, igst = 0, cgst = 0, sgst = 0, cess = 0;
};

// What one month's GSTR-1 holds of the documents made: the invoices to
// registered buyers, the large inter-state invoices to consumers, and the
// small supplies to consumers (taxable value with the bills' round-off, as
// the return counts it, and tax), returns and notes to consumers taken off.
struct TSampleReturnMonth {
  int b2b = 0, b2cl = 0;
  double b2bValue = 0, b2clValue = 0, b2csTaxable = 0, b2csTax = 0;
};

// What was made, tallied as it was made.
struct TSampleYear {
  std::vector<long long> customers, suppliers, items;  // items: the goods
  // Every party's balance at the end of the year, debit positive.
  std::map<long long, double> balances;
  // Every goods item's stock at the end of the year.
  std::map<long long, double> stock;
  // By kind ("SALE", "SRET", "SERV", "JOBW", "PURC", "PRET", "PYMT", "RCPT") and calendar month (1-12).
  std::map<std::string, std::array<TSampleFigures, 13>> months;
  std::array<TSampleReturnMonth, 13> returns{};  // by calendar month
  int documents = 0;                             // every bill, note and voucher written
};

// Writes the year into data (the firm's open data file) in one transaction,
// the firm's standard books and accounts made first; the standard accounts'
// globals are set from them. On failure nothing stays and the error goes on.
TSampleYear MakeSampleYear(TConnection& data, const TSampleFirm& firm, const TSampleSize& size);

// A GSTIN of the state (its GST code "24") for a PAN, with its check character.
std::string SampleGSTIN(const std::string& gstCode, const std::string& pan);

}  // namespace tarn
