/*
 * Builds the import preview dialog from an EqImportResult. It stacks the page title in bold, the
 * curve view fed with the file and page curves, a read-only three-column table built from
 * MakeEqReport, the report's notes, the question, and OK/Cancel buttons. Every text is looked up
 * for the language index given. OK and Cancel are wired to accept and reject, which close the
 * dialog with the matching result.
 */
#include "pages/eq_import/eq_import_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/message_box.h"
#include "link/link_ports.h"
#include "pages/eq_import/core/eq_import_texts.h"
#include "pages/eq_import/core/eq_report.h"
#include "pages/eq_import/eq_curve_view.h"

namespace velto {
namespace {

namespace t = texts::eq_import;

constexpr int kRowsInView = 20;
constexpr int kWidth = 760;

// Copies by pointer and length because a string_view need not end in a null character.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString In(const TextTriple& triple, int language) {
    return Text(triple.In(language));
}

}  // namespace

EqImportDialog::EqImportDialog(const QString& pageTitle, const QString& fileName,
                               const EqImportResult& result, int language, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(
        Text(FillText(t::kPreviewTitle.In(language), {{"{a}", fileName.toStdString()}})));
    auto* layout = new QVBoxLayout(this);

    auto* page = new QLabel(pageTitle, this);
    QFont bold = page->font();
    bold.setBold(true);
    page->setFont(bold);
    layout->addWidget(page);

    curves_ = new EqCurveView(this);
    curves_->SetCurves(result.fileCurve, result.pageCurve, In(t::kPreviewFileCurve, language),
                       In(t::kPreviewResult, language));
    // The curve view and the table both get stretch 1, so they share any extra height.
    layout->addWidget(curves_, 1);

    const EqReport report = MakeEqReport(result, language);
    // One row per report row, with columns for what the row describes, the file's value and the
    // page's value.
    table_ = new QTableWidget(static_cast<int>(report.rows.size()), 3, this);
    table_->setHorizontalHeaderLabels(
        {In(t::kColumnWhat, language), In(t::kColumnFile, language), In(t::kColumnPage, language)});
    for (int row = 0; row < table_->rowCount(); ++row) {
        const EqReportRow& line = report.rows[row];
        int column = 0;
        // column++ walks columns 0, 1 and 2 in the same order as the header labels.
        for (const std::string* text : {&line.what, &line.file, &line.page}) {
            auto* item = new QTableWidgetItem(QString::fromStdString(*text));
            // Only the enabled flag is set, so a cell can be neither selected nor edited.
            item->setFlags(Qt::ItemIsEnabled);
            table_->setItem(row, column++, item);
        }
    }
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setFocusPolicy(Qt::NoFocus);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
    // Each row is the font's height plus 6 px.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    // Every row in view, up to a page of twenty (the Music page's fifteen bands and more).
    const int shownRows = std::min(table_->rowCount(), kRowsInView);
    // The minimum height fits shownRows rows plus the header and both frame borders. A 27-row
    // report shows 20 rows and scrolls the rest; a 5-row report shows all 5.
    table_->setMinimumHeight(shownRows * table_->verticalHeader()->defaultSectionSize() +
                             table_->horizontalHeader()->sizeHint().height() +
                             2 * table_->frameWidth());
    layout->addWidget(table_, 1);

    QStringList notes;
    for (const std::string& note : report.notes)
        notes << QString::fromStdString(note);
    // Notes are joined one per line. With no notes the label is empty.
    layout->addWidget(new QLabel(notes.join(QLatin1Char('\n')), this));
    layout->addWidget(new QLabel(In(t::kPreviewQuestion, language), this));

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The button captions are the message box's OK and Cancel texts in the same language.
    buttons_->button(QDialogButtonBox::Ok)->setText(MessageBoxButtonText(kResultOk, language));
    buttons_->button(QDialogButtonBox::Cancel)
        ->setText(MessageBoxButtonText(kResultCancel, language));
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons_);
    // The width is fixed at 760, and the height comes from the layout's size hint once every
    // widget is in.
    resize(kWidth, sizeHint().height());
}

}  // namespace velto
