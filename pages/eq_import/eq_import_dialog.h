#pragma once
// The preview of a room EQ import, shown before anything is written: which page it goes to,
// the file's curve over the page's result, the report (what every band and crossover gets, the
// preamp, how far the curves lie apart) and the question; OK means write, Cancel nothing.
// Its texts are in the language given.

#include <QDialog>
#include <QString>

#include "pages/eq_import/core/eq_import.h"

class QDialogButtonBox;
class QTableWidget;

namespace velto {

class EqCurveView;

class EqImportDialog : public QDialog {
    Q_OBJECT
  public:
    EqImportDialog(const QString& pageTitle, const QString& fileName, const EqImportResult& result,
                   int language, QWidget* parent = nullptr);

    EqCurveView& Curves() const { return *curves_; }
    QTableWidget& Report() const { return *table_; }
    QDialogButtonBox& Buttons() const { return *buttons_; }

  private:
    EqCurveView* curves_ = nullptr;
    QTableWidget* table_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace velto
