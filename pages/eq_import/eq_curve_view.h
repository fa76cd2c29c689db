#pragma once
// The curves of a room EQ import drawn for the preview: the page's result (in the colour of the
// response display's sum curve) with the file's curve over it, on the display's grid of
// frequencies from 20 Hz to 20 kHz; the gain axis reaches as far as either curve does, in
// steps of 6 dB and never less than -12 … +12 dB.

#include <QString>
#include <QWidget>
#include <vector>

namespace velto {

class EqCurveView : public QWidget {
  public:
    explicit EqCurveView(QWidget* parent = nullptr);

    // Both on EqGridFrequencies(), in dB; the legend names them.
    void SetCurves(std::vector<double> file, std::vector<double> page, const QString& fileLegend,
                   const QString& pageLegend);
    // The gain axis: lowest and highest dB.
    double LowestDb() const { return lowDb_; }
    double HighestDb() const { return highDb_; }

    QSize sizeHint() const override { return {720, 260}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QRectF Plot() const;
    QPointF At(double freq, double db) const;

    std::vector<double> file_, page_;
    QString fileLegend_, pageLegend_;
    double lowDb_ = -12, highDb_ = 12;
};

}  // namespace velto
