/*
 * Writes the template workbooks with libxlsxwriter and fills copies of them with TWorkbookEditor.
 * WriteTemplate throws on failure, while the copying and filling functions tell the user and
 * report by their return value. FillReturnWorkbook works on a part file and swaps it in at the
 * end, whereas the FillTemplateCopy pair fills the copy at the target itself, both through
 * FillCopyAtTarget, which takes filling and saving as separate steps so that their failures can
 * end differently.
 */
#include "framework/ReturnWorkbooks.h"

#include <xlsxwriter.h>

#include <QString>

#include <optional>
#include <stdexcept>

#include "platform/Messages.h"
#include "platform/Shell.h"
#include "platform/Workbook.h"

namespace tarn {

void WriteTemplate(const std::filesystem::path& file, const std::vector<TTemplateSheet>& sheets) {
  lxw_workbook* book = workbook_new(file.string().c_str());
  if (!book) throw std::runtime_error("Cannot write " + file.string());
  lxw_format* title = workbook_add_format(book);
  format_set_bold(title);
  lxw_format* heading = workbook_add_format(book);
  format_set_bold(heading);
  format_set_bg_color(heading, 0xFAD7A0);
  format_set_border(heading, LXW_BORDER_THIN);
  format_set_text_wrap(heading);
  lxw_format* amount = workbook_add_format(book);
  format_set_num_format(amount, kAmountFormat);
  for (const TTemplateSheet& s : sheets) {
    lxw_worksheet* sheet = workbook_add_worksheet(book, s.name.c_str());
    worksheet_write_string(sheet, 0, 0, s.title.c_str(), title);
    // Sheet descriptions count rows from 1 and the library from 0: headingRow 4 becomes row 3, the
    // panes freeze above row 4, and the texts of below start in that same row 4, the sheet's
    // fifth.
    const auto row = static_cast<lxw_row_t>(s.headingRow - 1);
    for (size_t c = 0; c < s.headings.size(); ++c) {
      worksheet_write_string(sheet, row, static_cast<lxw_col_t>(c), s.headings[c].c_str(), heading);
      worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), 18, nullptr);
    }
    if (!s.headings.empty()) worksheet_freeze_panes(sheet, row + 1, 0);
    // Writes one inner list per row from column A, starting at row at. The texts of above start in
    // row 1, the sheet's second, right under the title.
    auto texts = [sheet](lxw_row_t at, const std::vector<std::vector<std::string>>& rows) {
      for (const std::vector<std::string>& cells : rows) {
        for (size_t c = 0; c < cells.size(); ++c)
          worksheet_write_string(sheet, at, static_cast<lxw_col_t>(c), cells[c].c_str(), nullptr);
        ++at;
      }
    };
    texts(1, s.above);
    texts(row + 1, s.below);
    for (const TTemplateNumber& n : s.numbers)
      worksheet_write_number(sheet, static_cast<lxw_row_t>(n.row - 1), static_cast<lxw_col_t>(n.column - 1), n.value,
                             amount);
  }
  // The library assembles the file on closing, so a path that cannot be written shows up here and
  // not while the cells are being set.
  if (workbook_close(book) != LXW_NO_ERROR) throw std::runtime_error("Cannot write " + file.string());
  // The library has written an ordinary workbook whatever the name says, so an .xlsm has to be
  // reopened and converted. This needs the finished file, hence after the close.
  if (QString::fromStdString(file.extension().string()).compare(".xlsm", Qt::CaseInsensitive) == 0) {
    TWorkbookEditor macro(file);
    macro.MakeMacroEnabled();
    macro.Save();
  }
}

bool CopySpreadsheetTemplate(const std::filesystem::path& templ, const std::filesystem::path& target) {
  // With an error code the file calls report instead of throwing; a template path that cannot be
  // examined counts as missing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(templ, ec)) {
    ShowMessage("Missing File: " + templ.string());
    return false;
  }
  std::filesystem::copy_file(templ, target, std::filesystem::copy_options::overwrite_existing, ec);
  // The export's error, in the copy's own words with both files named.
  if (ec) {
    MessageDlg("Cannot copy " + templ.string() + " to " + target.string() + ": " + ec.message(), TMsgDlgType::mtError,
               mbOK);
    return false;
  }
  return true;
}

bool FillReturnWorkbook(const std::filesystem::path& templ, const std::filesystem::path& target,
                        const std::function<void(TWorkbookEditor&)>& fill) {
  // The suffix is added to the whole name: "R1.xlsx" is built as "R1.xlsx.part" in the same
  // folder, so the rename stays within it.
  std::filesystem::path part = target;
  part += ".part";
  if (!CopySpreadsheetTemplate(templ, part)) return false;
  std::error_code ec;
  try {
    TWorkbookEditor book(part);
    fill(book);
    book.Save();
    // The target is replaced only after a successful save; an exception from any earlier step
    // leaves it untouched.
    std::filesystem::rename(part, target);
  } catch (const std::exception& e) {
    // The error code keeps a failed removal from throwing out of this handler, which would lose
    // the message about the real failure.
    std::filesystem::remove(part, ec);
    // Likewise the fill's, the file named.
    MessageDlg("Cannot fill " + target.string() + ": " + e.what(), TMsgDlgType::mtError, mbOK);
    return false;
  }
  ShellOpen(target);
  return true;
}

namespace {

// The copy, then fill (whose failure still opens the unfilled copy), then
// save when there is a separate step for it (whose failure opens nothing).
TTemplateCopyFill FillCopyAtTarget(const std::filesystem::path& templ, const std::filesystem::path& target,
                                   const std::function<void()>& fill, const std::function<void()>& save) {
  std::error_code copy;
  std::filesystem::copy_file(templ, target, std::filesystem::copy_options::overwrite_existing, copy);
  // The export's error, in the copy's own words with both files named.
  if (copy) {
    MessageDlg("Cannot copy " + templ.string() + " to " + target.string() + ": " + copy.message(),
               TMsgDlgType::mtError, mbOK);
    return TTemplateCopyFill::NotFilled;
  }
  try {
    fill();
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    ShellOpen(target);
    return TTemplateCopyFill::NotFilled;
  }
  // An empty save means that fill has already written the file, and the step is left out.
  if (save) {
    try {
      save();
    } catch (const std::exception& e) {
      MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
      return TTemplateCopyFill::NotSaved;
    }
  }
  ShellOpen(target);
  return TTemplateCopyFill::Filled;
}

}  // namespace

TTemplateCopyFill FillTemplateCopy(const std::filesystem::path& templ, const std::filesystem::path& target,
                                   const std::function<void(TWorkbookEditor&)>& fill) {
  // The editor outlives the fill step because the save step needs the same one. It is opened
  // inside the fill step, so a copy that cannot be opened ends as NotFilled.
  std::optional<TWorkbookEditor> book;
  return FillCopyAtTarget(
      templ, target,
      [&] {
        book.emplace(target);
        fill(*book);
      },
      [&] { book->Save(); });
}

TTemplateCopyFill FillTemplateCopy(const std::filesystem::path& templ, const std::filesystem::path& target,
                                   const std::function<void()>& fill) {
  return FillCopyAtTarget(templ, target, fill, nullptr);
}

}  // namespace tarn
