#include "app/ui/results_grid.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace kts::app::ui {

namespace {
constexpr int SatirYuksekligi = 17;
// "KARAR VERİLEMEDİ" does not fit a test column on one line: the verdict line has two, and its
// text wraps at the space instead of being cut.
constexpr int KararSatirYuksekligi = 30;

class KararSatiriCizici : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
        QStyledItemDelegate::initStyleOption(o, i);
        o->features |= QStyleOptionViewItem::WrapText;
    }
};

bool Sabit(const QModelIndex& i) {
    return i.row() == 0 || i.column() < 2;
}
} // namespace

QColor KararRengi(eval::Verdict v) {
    switch (v) {
    case eval::Verdict::Conforms:
        return QColor(0xd8, 0xef, 0xd8);
    case eval::Verdict::DoesNotConform:
        return QColor(0xf6, 0xd0, 0xd0);
    case eval::Verdict::ConditionallyConforms:
        return QColor(0xe8, 0xf2, 0xc8);
    case eval::Verdict::ConditionallyDoesNotConform:
        return QColor(0xf8, 0xd8, 0xb8);
    case eval::Verdict::CannotDecide:
        break;
    }
    return QColor(0xf8, 0xe8, 0xc0);
}

QVariant IzgaraModeli::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
    case Qt::DisplayRole:
        return g_(index.column(), index.row());
    case Qt::ToolTipRole: {
        if (const auto& k = g_.karar(index.column(), index.row())) return k->ipucu;
        // The whole text of a cell that may be cut at the column's edge.
        const QString& t = g_(index.column(), index.row());
        return t.isEmpty() ? QVariant() : QVariant(t);
    }
    case Qt::BackgroundRole:
        if (Sabit(index)) return QPalette().color(QPalette::Button);
        if (const auto& k = g_.karar(index.column(), index.row())) return KararRengi(k->karar);
        return {};
    case Qt::ForegroundRole:
        // The palette's text colour may be light under a dark theme: on a tint it is black.
        if (!Sabit(index) && g_.karar(index.column(), index.row())) return QColor(Qt::black);
        return {};
    case Qt::TextAlignmentRole:
        if (index.column() >= 2 && index.row() == KararSatiri) return int(Qt::AlignCenter);
        if (index.column() >= 2 && index.row() > 0) return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

Qt::ItemFlags IzgaraModeli::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void IzgaraModeli::yenile() {
    emit dataChanged(index(0, 0), index(TabloSatirSayisi - 1, TabloSutunSayisi - 1),
                     {Qt::DisplayRole, Qt::BackgroundRole, Qt::ToolTipRole});
}

int DeneyTablosuGrid::yukseklik() {
    return SatirYuksekligi * (TabloSatirSayisi - 1) + KararSatirYuksekligi + 38;
}

int DeneyTablosuGrid::sutunGenisligi(int sutun) {
    if (sutun == 0) return 122;
    if (sutun == 1) return 65;
    return 81;
}

namespace {
void Hazirla(QTableView* v) {
    v->horizontalHeader()->hide();
    v->verticalHeader()->hide();
    v->verticalHeader()->setMinimumSectionSize(SatirYuksekligi);
    v->verticalHeader()->setDefaultSectionSize(SatirYuksekligi);
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    v->horizontalHeader()->setMinimumSectionSize(20);
    v->setSelectionMode(QAbstractItemView::NoSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    v->setWordWrap(false);
    v->setTextElideMode(Qt::ElideRight);
    for (int c = 0; c < TabloSutunSayisi; ++c)
        v->setColumnWidth(c, DeneyTablosuGrid::sutunGenisligi(c));
    v->setRowHeight(KararSatiri, KararSatirYuksekligi);
    v->setItemDelegateForRow(KararSatiri, new KararSatiriCizici(v));
}
} // namespace

DeneyTablosuGrid::DeneyTablosuGrid(Izgara& izgara, QWidget* parent)
    : QTableView(parent), model_(new IzgaraModeli(izgara, this)), donuk_(new QTableView(this)) {
    setModel(model_);
    Hazirla(this);
    setSelectionMode(QAbstractItemView::MultiSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);

    donuk_->setModel(model_);
    Hazirla(donuk_);
    donuk_->setFocusPolicy(Qt::NoFocus);
    donuk_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    donuk_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    donuk_->setFrameShape(QFrame::NoFrame);
    for (int c = 2; c < TabloSutunSayisi; ++c)
        donuk_->setColumnHidden(c, true);
    donuk_->viewport()->installEventFilter(this);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, donuk_->verticalScrollBar(),
            &QScrollBar::setValue);
    donukYerlestir();
}

void DeneyTablosuGrid::donukYerlestir() {
    const int w = sutunGenisligi(0) + sutunGenisligi(1);
    donuk_->setGeometry(frameWidth(), frameWidth(), w, viewport()->height());
}

void DeneyTablosuGrid::resizeEvent(QResizeEvent* e) {
    QTableView::resizeEvent(e);
    donukYerlestir();
}

bool DeneyTablosuGrid::hucre(QPoint pos, int* sutun, int* satir) const {
    const QModelIndex i = indexAt(pos);
    if (!i.isValid()) return false;
    *sutun = i.column();
    *satir = i.row();
    return true;
}

void DeneyTablosuGrid::sutunSec(int sutun) {
    clearSelection();
    if (sutun < 0 || sutun >= TabloSutunSayisi) return;
    selectionModel()->select(
        QItemSelection(model_->index(0, sutun), model_->index(TabloSatirSayisi - 1, sutun)),
        QItemSelectionModel::Select);
    scrollTo(model_->index(0, sutun));
}

QString DeneyTablosuGrid::metin(int sutun, int satir) const {
    return model_->data(model_->index(satir, sutun), Qt::DisplayRole).toString();
}

void DeneyTablosuGrid::mousePressEvent(QMouseEvent* e) {
    int c = 0, r = 0;
    if (hucre(e->position().toPoint(), &c, &r)) emit fareBasildi(e->button(), c, r);
    // The selection follows the program (a header click), not the mouse.
    e->accept();
}

void DeneyTablosuGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    int c = 0, r = 0;
    if (e->button() == Qt::LeftButton && hucre(e->position().toPoint(), &c, &r)) emit ciftTiklandi(c, r);
    e->accept();
}

bool DeneyTablosuGrid::eventFilter(QObject* o, QEvent* e) {
    if (o == donuk_->viewport() && e->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(e);
        const QModelIndex i = donuk_->indexAt(me->position().toPoint());
        if (i.isValid()) emit fareBasildi(me->button(), i.column(), i.row());
        return true;
    }
    return QTableView::eventFilter(o, e);
}

} // namespace kts::app::ui
