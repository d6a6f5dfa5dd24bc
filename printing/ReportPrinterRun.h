#pragma once
// The hand-off of a print run to the report printer TarnRep: save the
// print-data file under this computer's name in DAT, start TarnRep from the
// program folder and wait for it, delete the file, then make sure TarnRep
// left its output in the report folder. A failure at any step is told to the
// user and the run counts as not printed; an earlier output of the same name
// stays until a run writes its own.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "printing/PrintDataFile.h"

namespace tarn {

// TarnRep's argument vector: the program, the report identifier, "TARN", the
// print-data file, the output folder and, when given, the document name.
std::vector<std::string> ReportPrinterArguments(const std::filesystem::path& program, const std::string& identifier,
                                                const std::filesystem::path& dataFile,
                                                const std::filesystem::path& outputFolder,
                                                const std::string& documentName);

// One print run of the data under the kind's file name ("GSTBill", see
// printdata::) with the report identifier, in AppFolder and ReportFolder.
// documentName: the name of the output, empty for the rendering's own name.
// Returns the output file the report printer wrote (the PDF a writer mails
// or signs), or nothing when the run failed, after telling the user why;
// noPdf, when given, is what a run that leaves no PDF tells.
std::optional<std::filesystem::path> RunReportPrinter(const TPrintDataWriter& data, const std::string& identifier,
                                                      const std::string& name,
                                                      const std::string& documentName = {},
                                                      const std::string& noPdf = {});

}  // namespace tarn
