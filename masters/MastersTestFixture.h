#pragma once
// Tests of the openings and imports: firm 1's year 2024 open, accounts and
// items made as the masters store them, a workbook chosen in the open dialog
// as a user would, and exports kept from the desktop.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "framework/GlobalVarUnit.h"
#include "platform/Shell.h"
#include "testsupport/FirmYearFixture.h"
#include "testsupport/TestWorkbooks.h"

namespace tarn::test {

// A form shown and active, with the keyboard in it.
template <class F>
void ShowActive(F& form) {
  form.show();
  form.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
}

class TMastersFixture : public TFirmYearFixture {
 protected:
  void SetUp() override {
    TFirmYearFixture::SetUp();
    ReportFolder = (dir / "Report").string();
    previousOpener_ = SetShellOpener([this](const std::filesystem::path& p) {
      opened.push_back(p);
      return true;
    });
  }
  void TearDown() override {
    SetShellOpener(previousOpener_);
    ReportFolder.clear();
    TFirmYearFixture::TearDown();
  }
  long long AddParty(const std::string& name, int group, const std::string& city = {}, int firm = 1) {
    Data().Execute(
        "INSERT INTO mst_Party (PartyName, PartyGroupID, CityName, FirmID, IsSelect, IsFix) "
        "VALUES (:n, :g, :c, :f, 0, 0)",
        {{":n", TValue{name}}, {":g", TValue{static_cast<long long>(group)}}, {":c", TValue{city}},
         {":f", TValue{static_cast<long long>(firm)}}});
    return Data().LastInsertRowId();
  }
  void Opening(long long party, double amount, const std::string& drCr, int year = 2024) {
    Data().Execute("INSERT INTO mst_PartyOp (FinYearID, PartyID, Opening, DrCr) VALUES (:y, :p, :o, :d)",
                   {{":y", TValue{static_cast<long long>(year)}}, {":p", TValue{party}}, {":o", TValue{amount}},
                    {":d", TValue{drCr}}});
  }
  long long AddItem(const std::string& name, const std::string& hsn = {}) {
    Data().Execute("INSERT INTO mst_Item (ItemName, HSNCode, FirmID, IsSelect, IsAccount) VALUES (:n, :h, 1, 0, 'Yes')",
                   {{":n", TValue{name}}, {":h", TValue{hsn}}});
    return Data().LastInsertRowId();
  }
  std::string Rows(const std::string& sql) { return RowsText(Data(), sql); }
  long long Number(const std::string& sql) { return ValueToInteger(Data().Scalar(sql)); }

  // The next open dialog picks the file, as a user who types its name and presses Enter.
  static void ChooseFile(const std::filesystem::path& file) {
    WhenDialogShows([file](QWidget* d) {
      auto* open = qobject_cast<QFileDialog*>(d);
      ASSERT_NE(open, nullptr) << "no file dialog";
      auto* name = open->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(name, nullptr);
      name->setFocus();
      name->setText(QString::fromStdString(file.string()));
      QTest::keyClick(name, Qt::Key_Return);
    });
  }
  static void CancelFileChoice() {
    WhenDialogShows([](QWidget* d) {
      ASSERT_NE(qobject_cast<QFileDialog*>(d), nullptr) << "no file dialog";
      QTest::keyClick(d, Qt::Key_Escape);
    });
  }
  // Both workbook formats a user may bring.
  void WriteWorkbook(const std::filesystem::path& file, const std::vector<TTestSheet>& sheets) {
    if (file.extension() == ".xls")
      WriteXlsWorkbook(file, sheets);
    else
      WriteXlsxWorkbook(file, sheets);
  }

  // A workbook of one sheet in the test's folder, in the format of the name's extension.
  std::filesystem::path Book(const std::string& name, const std::string& sheet, const std::vector<std::vector<TTestCell>>& rows) {
    const auto file = dir / name;
    WriteWorkbook(file, {TTestSheet{sheet, rows}});
    return file;
  }
  // A workbook import as the user runs it from the master's list: the
  // question answered OK, the file chosen, the closing message told.
  template <class TForm>
  void RunListImport(const std::filesystem::path& file, const std::string& question, const std::string& told) {
    TForm form;
    ShowActive(form);
    TExpectBoxes boxes;
    boxes.Expect(question, mrOk).Expect(told);
    ChooseFile(file);
    form.btnImport->click();
  }

  std::vector<std::filesystem::path> opened;

 private:
  TShellOpener previousOpener_;
};

// Alt and the button's letter, as the user presses it: the button clicks once
// its short press has shown.
inline void PressButtonKey(QWidget* focus, Qt::Key letter) {
  QWidget* window = focus->window();
  QTest::keyClick(focus, letter, Qt::AltModifier);
  auto pressed = [window] {
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
      if (b->isDown()) return true;
    return false;
  };
  for (int i = 0; i < 300 && pressed(); ++i) QTest::qWait(10);
  QApplication::processEvents();
}

}  // namespace tarn::test
