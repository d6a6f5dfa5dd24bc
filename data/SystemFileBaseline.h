#pragma once
// The system file as it was delivered before its first schema step: the
// tables, columns and fixed rows that the steps start from. A fresh
// installation creates it and the step chain brings it to the newest version.
#include <QDate>

#include <span>

#include "platform/Connection.h"

namespace tarn {

// Creates every delivered table with its delivered columns and fixed rows, the
// one firm "My Firm", the financial year holding firstStart and the user ADMIN,
// and stores version 1.001 so that every step runs.
void CreateDeliveredSystemFile(TConnection& conn, const QDate& firstStart);

// The grey-cloth challan tables (received and issued, with lines and takas,
// cascading from their headers), which only the empty data file carries.
void CreateGreyClothTables(TConnection& conn);
// The same for a file that lacks some of them (a file split from an older
// installation): the missing ones are made, those there are left as they are.
void CreateMissingGreyClothTables(TConnection& conn);

// The schema statements behind the two above, in the order they were
// written: each run through the translator alone gives the same tables as the
// files made, which join them.
std::span<const char* const> DeliveredSchemaStatements();
std::span<const char* const> GreyClothSchemaStatements();

}  // namespace tarn
