#pragma once
// What the printed books (day book, ledger) share: the firm's heading of the
// [Main] section, the amounts as the statements print them.
#include <string>

#include "printing/PrintDataFile.h"

namespace tarn {

// The open firm's row of mst_Firm as the statements head their pages.
struct TStatementFirm {
  std::string FirmName;
  std::string Address1, Address2, Address3, Address4;  // street, street, "City : Pin", phone and mobile
  std::string GSTIN;                                    // bare; empty when the firm has none
  std::string PANLine;                                  // "PAN : …, EmailID : …", what the firm has of them
  std::string LogoFile;                                 // the picture's path when the firm prints its logo
  std::string SignByName, SignByDesig;
};
// Read again at every print, from the system file.
TStatementFirm ReadStatementFirm();
// FirmName, Address1 to Address4 and, for a firm that has one, GSTIN.
void WriteFirmHeading(TPrintDataWriter& out, const TStatementFirm& firm);

// An amount of zero or more in two decimals, grouped the Indian way when asked.
std::string StatementAmount(double amount, bool indian);
// The shortest plain text of a number: 12, 12.5.
std::string PlainNumber(double value);

}  // namespace tarn
