#include "i18n/ui/bilgi_mesaj.h"

#include "platform/ui/fonts.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

namespace kts::i18n {

namespace {
constexpr int kIstemciYuksekligi = 205; // a window 243 high with its caption and frame
}

BilgiMesajYerlesimi BilgiMesajHesapla(int w1, int w2, int w3, int w4, int butonGenisligi) {
    BilgiMesajYerlesimi y;
    y.W = std::max({0, w1, w2, w3, w4}) + 100;
    const int w[4] = {w1, w2, w3, w4};
    for (int i = 0; i < 4; ++i)
        y.etiketSol[i] = (y.W - w[i]) / 2;
    y.butonSol = (y.W - butonGenisligi) / 2;
    y.istemciGenisligi = y.W + 50;
    return y;
}

TBilgiMesaj::TBilgiMesaj(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("mesaj1"));
    setFont(platform::ui::Tahoma(11));
    const QFont satir = platform::ui::PointFont(QStringLiteral("Tahoma"), 10);
    QLabel** labels[4] = {&Label1, &Label2, &Label3, &Label4};
    for (int i = 0; i < 4; ++i) {
        *labels[i] = new QLabel(this);
        (*labels[i])->setFont(satir);
        (*labels[i])->move(20, 20 + 20 * i);
    }
    Button1 = new QPushButton(QStringLiteral("TAMAM"), this);
    Button1->setGeometry(20, 145, 80, 38);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(300, kIstemciYuksekligi);
}

void TBilgiMesaj::Yerlestir() {
    QLabel* labels[4] = {Label1, Label2, Label3, Label4};
    const QFontMetrics fm(font());
    int w[4], drawn[4];
    for (int i = 0; i < 4; ++i) {
        w[i] = labels[i]->text().isEmpty() ? 0 : fm.horizontalAdvance(labels[i]->text());
        labels[i]->adjustSize();
        drawn[i] = labels[i]->text().isEmpty() ? 0 : labels[i]->width();
    }
    BilgiMesajYerlesimi y = BilgiMesajHesapla(w[0], w[1], w[2], w[3], Button1->width());
    // Lines are drawn in a larger font than they are measured in; one that would be cut is laid out
    // by its drawn width instead.
    bool cut = false;
    for (int i = 0; i < 4; ++i)
        cut = cut || y.etiketSol[i] + drawn[i] > y.istemciGenisligi;
    if (cut) y = BilgiMesajHesapla(drawn[0], drawn[1], drawn[2], drawn[3], Button1->width());
    for (int i = 0; i < 4; ++i)
        labels[i]->move(y.etiketSol[i], labels[i]->y());
    Button1->move(y.butonSol, Button1->y());
    setFixedSize(y.istemciGenisligi, kIstemciYuksekligi);
    // Centred on the main window.
    if (QWidget* p = parentWidget(); p && p->isVisible()) {
        const QPoint c = p->frameGeometry().center();
        move(c.x() - frameGeometry().width() / 2, c.y() - frameGeometry().height() / 2);
    }
}

void TBilgiMesaj::showEvent(QShowEvent* e) {
    Yerlestir();
    QDialog::showEvent(e);
}

} // namespace kts::i18n
