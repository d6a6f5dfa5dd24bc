#pragma once
// Which of the report printer's rendering forms serves a report identifier,
// which template it prints with, and the names its files take.
#include <string>

#include "reportprinter/GlobalVarUnit.h"

namespace tarn::rep {

enum class TRenderingForm {
  None,
  BillPrinting,
  JobPrinting,
  ServicePrinting,
  CnDnPrinting,
  OtherOutwardPrinting,
  ChallanPrinting,
  CoverPrinting,
  Trad_PNL_BS,
  Daybook,
  Ledger,
  VATSummary,
  Summary,
};

// The dispatch table, walked in order: prefix rows route every identifier that
// begins with their letters; the other rows are whole comparisons with case.
TRenderingForm DispatchForm(const std::string& identifier);
const char* FormClassName(TRenderingForm form);

struct TTemplateRow {
  TRenderingForm form;
  const char* identifier;
  const char* title;   // the name the preview window shows; empty for a user layout
  bool built;          // shipped with this version
  bool custom;         // loaded from the file named by the Header's CustomFile
  bool oneDocument;    // the file holds exactly one document
};

// The template row of an identifier in its form; nullptr when the form has none.
const TTemplateRow* FindTemplate(TRenderingForm form, const std::string& identifier);

// The shipped layout of a built-in template: <layout folder>/<identifier>.tqr.
std::string LayoutFileName(const TTemplateRow& row);

struct TOutputNames {
  std::string exportBase;   // <folder>/<exportBase>.pdf, .doc, .xlsx; empty: the form never exports
  std::string previewFile;  // the PDF copy a closed preview leaves, extension included
};

TOutputNames OutputNames(TRenderingForm form, const TRunGlobals& run);

}  // namespace tarn::rep
