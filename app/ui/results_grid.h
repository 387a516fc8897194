#pragma once
// The results grid of the main window: shows the cells of an Izgara, row 0 and columns 0 and 1
// fixed (drawn like headers and kept in view while the test columns scroll sideways), and reports
// mouse presses with the cell under the pointer.
#include "app/results_table.h"

#include <QAbstractTableModel>
#include <QTableView>

namespace kts::app::ui {

class IzgaraModeli : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit IzgaraModeli(Izgara& izgara, QObject* parent = nullptr) : QAbstractTableModel(parent), g_(izgara) {}
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : TabloSatirSayisi; }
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
    // Selects rows 0..17 of a column.
    void sutunSec(int sutun);
    // The text of a cell as shown.
    QString metin(int sutun, int satir) const;
    // The pixel width of a column (0 and 1 differ from the rest).
    static int sutunGenisligi(int sutun);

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
    QTableView* donuk_;  // the fixed columns 0 and 1, drawn over the scrolling view
};

} // namespace kts::app::ui
