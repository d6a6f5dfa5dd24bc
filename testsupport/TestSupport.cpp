#include "testsupport/TestSupport.h"

#include "platform/Workbook.h"
#include "testsupport/ScreenChecks.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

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

namespace {

constexpr unsigned kOverridingPermissions = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool ThreadCapabilities(__user_cap_data_struct (&data)[2]) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return ::syscall(SYS_capget, &header, data) == 0;
}

bool SetThreadCapabilities(__user_cap_data_struct (&data)[2]) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return ::syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

TPermissionsHold::TPermissionsHold() {
  __user_cap_data_struct data[2]{};
  if (!ThreadCapabilities(data)) {
    ADD_FAILURE() << "the thread's capabilities cannot be read";
    return;
  }
  effective_ = data[0].effective;
  if ((effective_ & kOverridingPermissions) == 0) return;  // they hold already
  data[0].effective &= ~kOverridingPermissions;
  setAside_ = SetThreadCapabilities(data);
  if (!setAside_) ADD_FAILURE() << "the capabilities that override file permissions cannot be set aside";
}

TPermissionsHold::~TPermissionsHold() {
  __user_cap_data_struct data[2]{};
  if (!setAside_ || !ThreadCapabilities(data)) return;
  data[0].effective = effective_;
  if (!SetThreadCapabilities(data)) ADD_FAILURE() << "the capabilities set aside cannot be taken back";
}

void DamagePages(const std::filesystem::path& file) {
  std::string bytes = ReadFile(file);
  constexpr size_t kPage = 4096;  // the page size of every file the program makes
  ASSERT_GT(bytes.size(), kPage) << file;
  for (size_t page = kPage; page + kPage <= bytes.size(); page += kPage)
    for (size_t i = page; i < page + 200; ++i) bytes[i] = '\xff';
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

void DamageTable(const std::filesystem::path& file, const std::string& table) {
  long long root = 0;
  {
    TConnection db(file);
    root = ValueToInteger(db.Scalar("SELECT rootpage FROM sqlite_schema WHERE name = :t", {{":t", TValue{table}}}));
  }
  ASSERT_GT(root, 1) << table;
  std::string bytes = ReadFile(file);
  constexpr size_t kPage = 4096;
  const size_t page = static_cast<size_t>(root - 1) * kPage;
  ASSERT_LE(page + kPage, bytes.size());
  for (size_t i = page; i < page + 200; ++i) bytes[i] = '\xff';
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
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

std::vector<std::string> CsvFields(const std::string& line) {
  const TSheetGrid rows = CsvRows(line);
  return rows.empty() ? std::vector<std::string>(1) : rows.front();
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

int TShownBoxes::GiveAnswer(const TMessageRequest& request, int result, const std::function<void()>& whileShown) {
  QString caption;
  size_t i = 0;
  for (TMsgDlgBtn b : ButtonsInOrder(request.buttons)) {
    const std::string text = i < request.captions.size() ? request.captions[i] : ButtonCaption(b);
    ++i;
    if (ButtonResult(b) == result && caption.isEmpty()) caption = QString::fromStdString(text);
  }
  if (caption.isEmpty()) ADD_FAILURE() << "no button answers " << result << " on the box " << request.text;
  const QPointer<QWidget> under = QApplication::activeWindow();
  WhenDialogShows([caption, whileShown, under](QWidget* box) {
    if (whileShown) whileShown();
    QPushButton* answer = nullptr;
    for (QPushButton* button : box->findChildren<QPushButton*>())
      if (button->text() == caption) answer = button;
    if (answer) {
      answer->setFocus(Qt::TabFocusReason);
      QTest::keyClick(answer, Qt::Key_Space);
    } else {
      QTest::keyClick(box, Qt::Key_Escape);
    }
    // As a desktop's window manager does, the window under the box is the
    // active one again once the box is gone, before the program goes on (the
    // offscreen platform activates none).
    if (under && under->isVisible() && QApplication::activeWindow() != under.data()) {
      under->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(under.data()));
    }
  });
  return ShowBoxOnScreen(request);
}

bool AnotherComputerCanWrite(const std::filesystem::path& file) {
  TConnection other;
  other.StandForAnotherComputer();
  other.Open(file, true);
  other.SetBusyTimeout(0);
  try {
    other.ExecSQL("BEGIN IMMEDIATE");
  } catch (const EDatabaseBusy&) {
    return false;
  }
  other.ExecSQL("ROLLBACK");
  return true;
}

std::filesystem::path BuildFolder() { return TARN_BUILD_DIR; }

void SaveScreen(QWidget* widget, const std::string& formName, bool screenSize) {
  if (screenSize) {
    widget->resize(kScreenWidth, kScreenHeight);
  }
  // What the form left for the event loop (a layout, columns fitted anew) shows first.
  QApplication::processEvents();
  // A form not shown yet is laid out as its picture is drawn: its controls
  // stand where they will before the checks read their places.
  if (!widget->isVisible()) {
    (void)widget->grab();
    QApplication::processEvents();
  }
  const auto folder = BuildFolder() / "screens";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const auto file = folder / (formName + ".png");
  // What every screen is held to, read as the picture is taken (its drawing
  // may lay columns out afresh that the screen has not shown yet).
  const std::vector<std::string> faults = ScreenFaults(widget);
  EXPECT_TRUE(widget->grab().save(QString::fromStdString(file.string()))) << file;
  for (const std::string& fault : faults) ADD_FAILURE() << formName << ": " << fault;
}

// The control that takes a key now: the open popup's, else the focused one. A window shown
// a moment ago (a dialog, a form after a dialog closed) may not have been made active yet
// on a busy machine, so a little while is allowed for the keyboard to arrive.
static QWidget* KeyboardTarget() {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup->focusWidget() ? popup->focusWidget() : popup;
  if (QWidget* focused = QApplication::focusWidget()) return focused;
  // A modal dialog is where the keys must go; ask for it to be made active.
  if (QWidget* modal = QApplication::activeModalWidget(); modal && !modal->isActiveWindow()) modal->activateWindow();
  return nullptr;
}

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QWidget* target = KeyboardTarget();
  // A wait that ends without a target is told by the assertion below.
  if (!target) (void)QTest::qWaitFor([&] { return (target = KeyboardTarget()) != nullptr; }, 5000);
  ASSERT_NE(target, nullptr) << "no control has the keyboard";
  QTest::keyClick(target, key, modifiers);
}

void TypeText(QWidget* widget, const QString& text) {
  for (QChar ch : text) {
    if (ch.unicode() < 128) QTest::keyClick(widget, static_cast<char>(ch.unicode()));
    else QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
}

bool WaitUntil(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 5000); }

void WhenDialogShows(std::function<void(QWidget* dialog)> act) { WhenDialogShows(std::string(), std::move(act)); }

void WhenDialogShows(const std::string& objectName, std::function<void(QWidget* dialog)> act) {
  auto* poll = new QTimer(QCoreApplication::instance());
  auto waited = std::make_shared<int>(0);
  // Asked for from a dialog's own handler, the next dialog is another one: the
  // asking dialog stays the active one until the next dialog's exec() starts,
  // and events may run before it does (the new form reading its data).
  const QPointer<QWidget> asking = QApplication::activeModalWidget();
  QObject::connect(poll, &QTimer::timeout, [poll, waited, asking, objectName, act = std::move(act)] {
    QWidget* dialog = QApplication::activeModalWidget();
    const bool shows = dialog && dialog->isVisible() && dialog != asking.data() &&
                       (objectName.empty() || dialog->objectName().toStdString() == objectName);
    // A dialog has the keyboard only once the window system has made it the
    // active window, a while after it shows (long on a busy machine): the keys
    // act presses must reach it, not the window under it. QTest's wait for an
    // active window does not tell, as it counts a dialog active while its
    // owner is.
    if (shows && (QApplication::activeWindow() == dialog || *waited > 5000)) {
      poll->stop();
      poll->deleteLater();
      QPointer<QWidget> shown = dialog;
      act(dialog);
      // A fatal failure inside act left the dialog waiting for an answer that
      // will never come: close it so the test fails instead of hanging.
      if (::testing::Test::HasFatalFailure() && shown && shown->isVisible())
        if (auto* d = qobject_cast<QDialog*>(shown.data())) d->reject();
      return;
    }
    if ((*waited += 10) > 10000) {
      poll->stop();
      poll->deleteLater();
      ADD_FAILURE() << "no dialog showed " << objectName;
    }
  });
  poll->start(10);
}

}  // namespace tarn::test
