#pragma once
// The results grid of the main window: shows the cells of an Izgara, row 0 and columns 0 and 1
// fixed (drawn like headers and kept in view while the test columns scroll sideways), and reports
// mouse presses with the cell under the pointer. A judged cell is tinted by its verdict and tells
// its limit when pointed at.
#include "app/results_table.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QTableView>

namespace kts::app::ui {

// The background of a judged cell: pale green, pale red, pale amber; black text stays legible on
// each and the three still tell apart on a grey-scale printout of the screen.
QColor KararRengi(eval::Verdict v);

class IzgaraModeli : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit IzgaraModeli(Izgara& izgara, QObject* parent = nullptr)
        : QAbstractTableModel(parent), g_(izgara) {}
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : TabloSatirSayisi;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : TabloSutunSayisi;
    }
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The cells changed: every view repaints.
    void yenile();

private:
    Izgara& g_;
};

class DeneyTablosuGrid : public QTableView {
    Q_OBJECT
public:
    DeneyTablosuGrid(Izgara& izgara, QWidget* parent = nullptr);

    IzgaraModeli* izgaraModeli() const { return model_; }
    // The cell under a position of the grid's viewport; false outside the cells.
    bool hucre(QPoint viewportPos, int* sutun, int* satir) const;
    // Selects every row of a column.
    void sutunSec(int sutun);
    // The text of a cell as shown.
    QString metin(int sutun, int satir) const;
    // The pixel width of a column (0 and 1 differ from the rest).
    static int sutunGenisligi(int sutun);
    // The height the grid needs to show every row (the verdict line is two text lines high).
    static int yukseklik();

signals:
    // A mouse press on the cell (sutun, satir) of the grid, fixed cells included.
    void fareBasildi(Qt::MouseButton dugme, int sutun, int satir);
    // A double click on a cell of the test columns.
    void ciftTiklandi(int sutun, int satir);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void donukYerlestir();

    IzgaraModeli* model_;
    QTableView* donuk_; // the fixed columns 0 and 1, drawn over the scrolling view
};

} // namespace kts::app::ui
