#pragma once
// The files that come with the program besides the system file, made by code
// on an empty database: the reference file TarnLib.mdf (goods and service
// codes with their GST rates, TDS and TCS sections and dated rates), the
// scratch file TarnTemp.mdf and the flexible-report file TarnFlex.mdf (the
// field catalogue and the source tables the reports read).
//
// Each function creates its tables and rows on the open connection in one
// transaction: on an error nothing of it stays. A file that already holds one
// of the tables is refused with the database's error.
#include "platform/Connection.h"

namespace tarn {

// TarnLib.mdf: lib_HSN, lib_SAC, lib_Section, lib_TDSRate.
void CreateReferenceFile(TConnection& conn);
// A reference file of an earlier build brought up to date at each start: one
// made when its TDS rates were whole percents gets a rate column with
// decimals and the rates of the sections it could not hold; one without the
// sections' names gets them (a section already named keeps its row). A file
// up to date is left untouched.
void UpgradeReferenceFile(TConnection& conn);
// TarnTemp.mdf: the scratch table Anx1_B2C, empty.
void CreateScratchFile(TConnection& conn);
// TarnFlex.mdf: the field catalogue _Detail, the default reports (flx_Main,
// flx_Detail) and the source tables v_..., empty.
void CreateFlexibleReportFile(TConnection& conn);

}  // namespace tarn
