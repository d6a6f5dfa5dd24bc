#include "reportprinter/OutputFiles.h"

#include <QSaveFile>

#include "reportprinter/ReportError.h"

namespace tarn::rep {

void CannotWrite(const std::filesystem::path& file, const std::string& why) {
  // An output that cannot be written is told, never reported as printed.
  throw EReportError(exitOutput, "Cannot write " + file.string() + ": " + why);
}

void WriteWhole(const std::filesystem::path& file, const std::string& bytes) {
  QSaveFile out(QString::fromStdString(file.string()));
  if (!out.open(QIODevice::WriteOnly)) CannotWrite(file, out.errorString().toStdString());
  if (out.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) ||
      !out.commit())
    CannotWrite(file, out.errorString().toStdString());
}

}  // namespace tarn::rep
