#include "printing/ReportPrinterRun.h"

#include <unistd.h>

#include <QString>

#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionFiles.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "printing/PrintDataKeys.h"
#include "printing/ReportIdentifiers.h"

namespace tarn {

std::vector<std::string> ReportPrinterArguments(const std::filesystem::path& program, const std::string& identifier,
                                                const std::filesystem::path& dataFile,
                                                const std::filesystem::path& outputFolder,
                                                const std::string& documentName) {
  std::vector<std::string> args = {program.string(), identifier, "TARN", dataFile.string(), outputFolder.string()};
  if (!documentName.empty()) args.push_back(documentName);
  return args;
}

std::optional<std::filesystem::path> RunReportPrinter(const TPrintDataWriter& data, const std::string& identifier,
                                                      const std::string& name, const std::string& documentName,
                                                      const std::string& noPdf) {
  const std::filesystem::path dataFile = PrintDataPath(AppFolder, ComputerName(), name);
  try {
    data.SaveToFile(dataFile);
  } catch (const std::exception& e) {
    ShowMessage(e.what());
    return std::nullopt;
  }
  std::error_code ec;
  // The file lives for this run only, whatever the run's end.
  auto fail = [&](const std::string& failure, const std::string& detail = {}) -> std::optional<std::filesystem::path> {
    std::filesystem::remove(dataFile, ec);
    ShowMessage(failure + "; nothing was printed." + (detail.empty() ? "" : "\n" + detail));
    return std::nullopt;
  };

  const std::filesystem::path program = ProgramPath(AppFolder, ExecutableName("TarnRep"));
  if (access(program.c_str(), X_OK) != 0) return fail("The report printer " + program.string() + " is missing");

  // The output the report printer is to leave, by what it will read of the
  // file. An older file of that name is removed first, so that only this
  // run's output can count as printed.
  const std::filesystem::path reportFolder(ReportFolder);
  std::filesystem::create_directories(reportFolder, ec);
  const std::string output = TPrintDataReader::FromBytes(data.Bytes()).Value(HeaderSection(), key::header::Output);
  const std::string outputName = ReportOutputFile(identifier, output, documentName);
  const std::filesystem::path outputFile = reportFolder / outputName;
  if (!outputName.empty()) std::filesystem::remove(outputFile, ec);

  std::string errors;
  const int rc =
      RunProgramCapturingErrors(ReportPrinterArguments(program, identifier, dataFile, reportFolder, documentName), errors);
  if (rc < 0) return fail("The report printer " + program.string() + " did not run to its end");
  if (rc != 0) return fail("The report printer stopped with an error", TrimText(errors));
  const bool left = !outputName.empty() && std::filesystem::is_regular_file(outputFile, ec);
  const bool pdf = QString::fromStdString(outputName).endsWith(".pdf", Qt::CaseInsensitive);
  if (!left && pdf && !noPdf.empty()) {
    std::filesystem::remove(dataFile, ec);
    ShowMessage(noPdf);
    return std::nullopt;
  }
  if (!left)
    return fail("The report printer left no " + (outputName.empty() ? std::string("output") : outputName) + " in " +
                reportFolder.string());
  std::filesystem::remove(dataFile, ec);
  return outputFile;
}

}  // namespace tarn
