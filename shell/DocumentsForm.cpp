#include "shell/DocumentsForm.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include "framework/GlobalVarUnit.h"
#include "platform/Shell.h"

namespace tarn {

namespace fs = std::filesystem;

std::string YearFolderTag(int fromYear) {
  return "FY" + std::to_string(fromYear - 2000) + std::to_string(fromYear + 1 - 2000);
}

TSavedDocuments::TSavedDocuments(std::string reportFolder, int openFromYear)
    : reportFolder_(std::move(reportFolder)), openYear_(openFromYear), year_(openFromYear) {}

std::string TSavedDocuments::YearText() const { return std::to_string(year_) + "-" + std::to_string(year_ + 1); }

fs::path TSavedDocuments::Folder() const {
  if (year_ == openYear_) return fs::path(reportFolder_);
  QString folder = QString::fromStdString(reportFolder_);
  folder.replace(QString::fromStdString(YearFolderTag(openYear_)), QString::fromStdString(YearFolderTag(year_)),
                 Qt::CaseInsensitive);
  return fs::path(folder.toStdString());
}

bool TSavedDocuments::FolderExists() const {
  std::error_code ec;
  return !reportFolder_.empty() && fs::is_directory(Folder(), ec);
}

std::vector<fs::path> TSavedDocuments::Files() const {
  std::vector<fs::path> out;
  if (!FolderExists()) return out;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(Folder(), ec)) out.push_back(entry.path());
  std::sort(out.begin(), out.end(), [](const fs::path& a, const fs::path& b) {
    return QString::fromStdString(a.filename().string())
               .compare(QString::fromStdString(b.filename().string()), Qt::CaseInsensitive) < 0;
  });
  return out;
}

TFormDocuments::TFormDocuments(QWidget* owner, const std::string& /*kind*/)
    : T_FormCustomPlainDialogNew(owner), documents_(ReportFolder, CurrentFromYear) {
  setObjectName("FormDocuments");
  setWindowTitle("Saved Documents");
  resize(720, 460);
  auto* layout = new QVBoxLayout(cxGroupBox1);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* bar = new QHBoxLayout();
  auto button = [this](const char* caption, const char* name) {
    auto* b = new QPushButton(caption, cxGroupBox1);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
  };
  btnList = button("List", "btnList");
  btnReport = button("Report", "btnReport");
  btnIcon = button("Icon", "btnIcon");
  btnPrior = button("<<", "btnPrior");
  btnNext = button(">>", "btnNext");
  EditYear = new QLineEdit(cxGroupBox1);
  EditYear->setObjectName("EditYear");
  EditYear->setReadOnly(true);
  EditYear->setFocusPolicy(Qt::NoFocus);
  EditYear->setAlignment(Qt::AlignCenter);
  EditYear->setFixedWidth(EditYear->fontMetrics().horizontalAdvance("0000-0000") + 16);
  for (QWidget* w : {static_cast<QWidget*>(btnList), static_cast<QWidget*>(btnReport), static_cast<QWidget*>(btnIcon)})
    bar->addWidget(w);
  bar->addStretch(1);
  auto* year = new QLabel("Year", cxGroupBox1);
  year->setBuddy(EditYear);
  bar->addWidget(year);
  bar->addWidget(btnPrior);
  bar->addWidget(EditYear);
  bar->addWidget(btnNext);
  layout->addLayout(bar);

  files.setHorizontalHeaderLabels({"Name", "Size", "Modified"});
  FileList = new QStackedWidget(cxGroupBox1);
  FileList->setObjectName("FileList");
  ListView = new QListView(FileList);
  ListView->setObjectName("ListView");
  ListView->setModel(&files);
  ListView->setModelColumn(0);
  ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListView->setResizeMode(QListView::Adjust);
  ReportView = new QTreeView(FileList);
  ReportView->setObjectName("ReportView");
  ReportView->setModel(&files);
  ReportView->setRootIsDecorated(false);
  ReportView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ReportView->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  FileList->addWidget(ListView);
  FileList->addWidget(ReportView);
  layout->addWidget(FileList, 1);

  connect(btnList, &QPushButton::clicked, this, [this] { SetView(TDocumentView::List); });
  connect(btnReport, &QPushButton::clicked, this, [this] { SetView(TDocumentView::Report); });
  connect(btnIcon, &QPushButton::clicked, this, [this] { SetView(TDocumentView::Icon); });
  connect(btnPrior, &QPushButton::clicked, this, [this] { MoveYear(-1); });
  connect(btnNext, &QPushButton::clicked, this, [this] { MoveYear(1); });
  for (QAbstractItemView* v : {static_cast<QAbstractItemView*>(ListView), static_cast<QAbstractItemView*>(ReportView)})
    connect(v, &QAbstractItemView::doubleClicked, this, [this] { OpenCurrent(); });

  SetView(TDocumentView::Report);
  ShowFolder();
}

void TFormDocuments::SetView(TDocumentView view) {
  if (view == TDocumentView::Report) {
    FileList->setCurrentWidget(ReportView);
  } else {
    ListView->setViewMode(view == TDocumentView::Icon ? QListView::IconMode : QListView::ListMode);
    ListView->setFlow(view == TDocumentView::Icon ? QListView::LeftToRight : QListView::TopToBottom);
    ListView->setWrapping(view == TDocumentView::Icon);
    FileList->setCurrentWidget(ListView);
  }
}

QAbstractItemView* TFormDocuments::CurrentView() const {
  return FileList->currentWidget() == ReportView ? static_cast<QAbstractItemView*>(ReportView) : ListView;
}

void TFormDocuments::MoveYear(int by) {
  documents_.MoveYear(by);
  ShowFolder();
}

void TFormDocuments::ShowFolder() {
  EditYear->setText(QString::fromStdString(documents_.YearText()));
  files.removeRows(0, files.rowCount());
  const QLocale locale = QLocale::system();
  for (const fs::path& file : documents_.Files()) {
    std::error_code ec;
    const bool folder = fs::is_directory(file, ec);
    auto* name = new QStandardItem(QString::fromStdString(file.filename().string()));
    name->setData(QString::fromStdString(file.string()));
    name->setIcon(style()->standardIcon(folder ? QStyle::SP_DirIcon : QStyle::SP_FileIcon));
    const auto bytes = folder ? 0 : fs::file_size(file, ec);
    auto* size = new QStandardItem(folder || ec ? QString() : locale.formattedDataSize(static_cast<qint64>(bytes)));
    size->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const auto modified = QFileInfo(QString::fromStdString(file.string())).lastModified();
    auto* when = new QStandardItem(modified.toString("dd/MM/yyyy hh:mm"));
    files.appendRow({name, size, when});
  }
  ReportView->resizeColumnToContents(1);
  ReportView->resizeColumnToContents(2);
  FileList->setVisible(documents_.FolderExists());
  if (files.rowCount() > 0) {
    ListView->setCurrentIndex(files.index(0, 0));
    ReportView->setCurrentIndex(files.index(0, 0));
  }
}

void TFormDocuments::OpenCurrent() {
  const QModelIndex at = CurrentView()->currentIndex();
  if (!at.isValid() || !FileList->isVisible()) return;
  ShellOpen(fs::path(files.item(at.row(), 0)->data().toString().toStdString()));
}

bool TFormDocuments::FormKeyDown(QKeyEvent* key) {
  if (IsEnterKey(key) && key->modifiers() == Qt::NoModifier && focusWidget() == CurrentView()) {
    OpenCurrent();
    return true;
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

}  // namespace tarn
