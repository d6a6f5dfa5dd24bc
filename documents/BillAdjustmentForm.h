#pragma once
// The additions and deductions of one bill line, edited in place.
//
// The dialog shows the line's amount, one row per addition and deduction the
// firm switched on (or the line already carries), and the line's gross. It
// computes nothing: what is typed goes into the line's row as the editor is
// left, the document's line rules turn a percentage into its amount and
// recompute the total adjustment and the gross, and the dialog shows the
// line as it then stands. The document creates it with itself as owner,
// shows it modally and frees it; the values stay in the line when it closes
// and are saved or discarded with the document.
#include <QLabel>
#include <QLineEdit>

#include <memory>
#include <string>
#include <vector>

#include "documents/BillAdjustment.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "platform/DataSet.h"

namespace tarn {

class TDataSet;
class TField;

// A number editor bound to a line field: it shows the field with "0.00",
// takes the whole text when it is left (or the dialog closes) and writes it
// only when the user changed it. Any number is taken, also 0 or a negative one.
class TAdjustmentEdit : public QLineEdit {
  Q_OBJECT
 public:
  TAdjustmentEdit(TDataSet& line, std::string fieldName, QWidget* parent);
  const std::string& FieldName() const { return fieldName_; }
  void Show();
  void Commit();

 protected:
  void focusInEvent(QFocusEvent* event) override;

 private:
  TDataSet& line_;
  std::string fieldName_;
};

class TFormBillAdjustment : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // line: the document's line dataset on the current line; settings: the
  // firm's settings row of the document kind.
  TFormBillAdjustment(QWidget* owner, TDataSet& line, TDataSet& settings, const TAdjustmentKind& kind,
                      const QString& caption);

  QLineEdit* EditAmount = nullptr;  // "Bill Amount"
  QLineEdit* EditGross = nullptr;   // "Gross Amount"

  // The row of an addition or deduction by its line amount field ("Add1",
  // "Less2"); null for a field the kind does not have.
  QWidget* Row(const std::string& amountField) const;
  TAdjustmentEdit* PercentEdit(const std::string& amountField) const;
  TAdjustmentEdit* AmountEdit(const std::string& amountField) const;
  QLabel* Caption(const std::string& amountField) const;
  // Whether a row was set to show (true also before the dialog is shown).
  bool RowShown(const std::string& amountField) const;

  void done(int result) override;

 private:
  struct TRowWidgets {
    TBillAdjustmentRow row;
    QWidget* box = nullptr;
    QLabel* caption = nullptr;
    TAdjustmentEdit* percent = nullptr;
    TAdjustmentEdit* amount = nullptr;
  };
  const TRowWidgets* Find(const std::string& amountField) const;
  void ShowLine();

  TDataSet& line_;
  std::vector<TRowWidgets> rows_;
  TDataSetObservation observation_;
};

// One per document kind, each on its firm settings table.
class TFormSaleAdjustment : public TFormBillAdjustment {  // trn_SaleDetail, mst_Firm
  Q_OBJECT
 public:
  TFormSaleAdjustment(QWidget* owner, TDataSet& line, TDataSet& firm);
};

class TFormJobworkAdjustment : public TFormBillAdjustment {  // trn_JobDtl, mst_Firm1
  Q_OBJECT
 public:
  TFormJobworkAdjustment(QWidget* owner, TDataSet& line, TDataSet& firm1);
};

class TFormServiceAdjustment : public TFormBillAdjustment {  // trn_SrvDtl, mst_Firm2
  Q_OBJECT
 public:
  TFormServiceAdjustment(QWidget* owner, TDataSet& line, TDataSet& firm2);
};

class TFormOIAdjustment : public TFormBillAdjustment {  // trn_OIDtl, mst_Firm4
  Q_OBJECT
 public:
  TFormOIAdjustment(QWidget* owner, TDataSet& line, TDataSet& firm4);
};

class TFormDC_JobAdjustment : public TFormBillAdjustment {  // trn_DCDtl, mst_Firm5
  Q_OBJECT
 public:
  TFormDC_JobAdjustment(QWidget* owner, TDataSet& line, TDataSet& firm5);
};

class TFormPurchaseAdjustment : public TFormBillAdjustment {  // trn_PurcDetail, mst_Firm3
  Q_OBJECT
 public:
  TFormPurchaseAdjustment(QWidget* owner, TDataSet& line, TDataSet& firm3);
};

}  // namespace tarn
