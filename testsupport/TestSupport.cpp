#include "testsupport/TestSupport.h"

#include <zip.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QXmlStreamReader>

#include <memory>

#include <fstream>
#include <random>
#include <sstream>

namespace tarn::test {

TScratchDir::TScratchDir() {
  std::random_device rd;
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "scratch";
  for (char& c : name)
    if (c == '/') c = '_';
  path_ = std::filesystem::temp_directory_path() /
          ("tarn-" + name + "-" + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TScratchDir::~TScratchDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TScratchDir::Write(const std::string& name, const std::string& content) const {
  auto p = path_ / name;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << content;
  return p;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string ZipMember(const std::filesystem::path& archive, const char* member) {
  int error = 0;
  zip_t* z = zip_open(archive.c_str(), ZIP_RDONLY, &error);
  if (!z) return {};
  std::string out;
  if (zip_file_t* f = zip_fopen(z, member, 0)) {
    char buf[4096];
    zip_int64_t n;
    while ((n = zip_fread(f, buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    zip_fclose(f);
  }
  zip_close(z);
  return out;
}

std::map<std::string, QString> SheetCells(const std::filesystem::path& file) {
  std::vector<QString> strings;
  QXmlStreamReader shared(QByteArray::fromStdString(ZipMember(file, "xl/sharedStrings.xml")));
  while (!shared.atEnd()) {
    shared.readNext();
    if (shared.isStartElement() && shared.name() == u"si") strings.emplace_back();
    if (shared.isStartElement() && shared.name() == u"t" && !strings.empty()) strings.back() += shared.readElementText();
  }
  std::map<std::string, QString> cells;
  QXmlStreamReader sheet(QByteArray::fromStdString(ZipMember(file, "xl/worksheets/sheet1.xml")));
  std::string ref, type;
  while (!sheet.atEnd()) {
    sheet.readNext();
    if (sheet.isStartElement() && sheet.name() == u"c") {
      ref = sheet.attributes().value("r").toString().toStdString();
      type = sheet.attributes().value("t").toString().toStdString();
    } else if (sheet.isStartElement() && sheet.name() == u"v") {
      const QString v = sheet.readElementText();
      const auto at = static_cast<size_t>(v.toInt());
      cells[ref] = type == "s" ? (at < strings.size() ? strings[at] : QString()) : v;
    }
  }
  return cells;
}

std::string RowsText(TConnection& db, const std::string& sql) {
  std::string out;
  db.ForEachRow(sql, {}, [&](const std::vector<std::string>&, const std::vector<TValue>& row) {
    if (!out.empty()) out += "; ";
    for (size_t i = 0; i < row.size(); ++i) out += (i ? "|" : "") + ValueToString(row[i]);
  });
  return out;
}

std::string ColumnsText(TConnection& db, const std::string& table) {
  std::string out;
  db.ForEachRow("SELECT name, type FROM pragma_table_info(:t) ORDER BY cid", {{":t", table}},
                [&](const std::vector<std::string>&, const std::vector<TValue>& row) {
                  out += (out.empty() ? "" : ", ") + ValueToString(row[0]) + " " + ValueToString(row[1]);
                });
  return out;
}

std::string DatabaseDump(TConnection& db) {
  std::string out =
      RowsText(db, "SELECT type, name, sql FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%' ORDER BY name");
  std::vector<std::string> tables;
  db.ForEachRow("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name", {},
                [&](const std::vector<std::string>&, const std::vector<TValue>& row) {
                  tables.push_back(ValueToString(row[0]));
                });
  for (const auto& t : tables) out += "\n" + t + ": " + RowsText(db, "SELECT * FROM [" + t + "]");
  return out;
}

TExpectBoxes::~TExpectBoxes() {
  for (const auto& text : Unexpected()) ADD_FAILURE() << "unexpected message box: " << text;
  for (const auto& text : Pending()) ADD_FAILURE() << "expected message box never shown: " << text;
}

std::filesystem::path BuildFolder() { return TARN_BUILD_DIR; }

void SaveScreen(QWidget* widget, const std::string& formName) {
  const auto folder = BuildFolder() / "screens";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const auto file = folder / (formName + ".png");
  EXPECT_TRUE(widget->grab().save(QString::fromStdString(file.string()))) << file;
}

void TypeText(QWidget* widget, const QString& text) {
  for (QChar ch : text) {
    if (ch.unicode() < 128) QTest::keyClick(widget, static_cast<char>(ch.unicode()));
    else QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
}

void WhenDialogShows(std::function<void(QWidget* dialog)> act) {
  auto* poll = new QTimer(QCoreApplication::instance());
  auto waited = std::make_shared<int>(0);
  QObject::connect(poll, &QTimer::timeout, [poll, waited, act = std::move(act)] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog && dialog->isVisible()) {
      poll->stop();
      poll->deleteLater();
      act(dialog);
      return;
    }
    if ((*waited += 10) > 10000) {
      poll->stop();
      poll->deleteLater();
      ADD_FAILURE() << "no dialog showed";
    }
  });
  poll->start(10);
}

}  // namespace tarn::test
