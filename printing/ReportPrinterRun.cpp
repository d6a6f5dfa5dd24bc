#include "printing/ReportPrinterRun.h"

#include <sys/stat.h>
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

namespace {

// Which file stands under a name: written anew, it is another file (its
// inode) or at least one written later.
struct TFileStamp {
  bool file = false;
  dev_t device = 0;
  ino_t inode = 0;
  timespec written{};
  bool operator==(const TFileStamp& o) const {
    return file == o.file && device == o.device && inode == o.inode && written.tv_sec == o.written.tv_sec &&
           written.tv_nsec == o.written.tv_nsec;
  }
};

TFileStamp FileStamp(const std::filesystem::path& file) {
  struct stat st {};
  TFileStamp s;
  if (file.has_filename() && ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    s.file = true;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.written = st.st_mtim;
  }
  return s;
}

}  // namespace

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
  // The file lives for this run only, whatever the run's end. A print that did
  // not happen is told: silent, it would pass for printed.
  auto fail = [&](const std::string& failure, const std::string& detail = {}) -> std::optional<std::filesystem::path> {
    std::filesystem::remove(dataFile, ec);
    ShowMessage(failure + "; nothing was printed." + (detail.empty() ? "" : "\n" + detail));
    return std::nullopt;
  };

  const std::filesystem::path program = ProgramPath(AppFolder, ExecutableName("TarnRep"));
  if (access(program.c_str(), X_OK) != 0) return fail("The report printer " + program.string() + " is missing");

  // The output the report printer is to leave, by what it will read of the
  // file. An older file of that name stays until this run writes its own
  // (the report printer writes each output whole under its name): only a
  // file this run wrote counts as printed, and a failed run keeps the last.
  const std::filesystem::path reportFolder(ReportFolder);
  std::filesystem::create_directories(reportFolder, ec);
  const std::string output = TPrintDataReader::FromBytes(data.Bytes()).Value(HeaderSection(), key::header::Output);
  const std::string outputName = ReportOutputFile(identifier, output, documentName);
  const std::filesystem::path outputFile = reportFolder / outputName;
  const TFileStamp before = FileStamp(outputFile);

  // A run that printed nothing is told, though the print dialogs would show
  // nothing: a print that silently did not happen would pass for done.
  std::string errors;
  const int rc =
      RunProgramCapturingErrors(ReportPrinterArguments(program, identifier, dataFile, reportFolder, documentName), errors);
  if (rc < 0) return fail("The report printer " + program.string() + " did not run to its end");
  if (rc != 0) return fail("The report printer stopped with an error", TrimText(errors));
  const TFileStamp after = FileStamp(outputFile);
  const bool left = !outputName.empty() && after.file && !(after == before);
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
