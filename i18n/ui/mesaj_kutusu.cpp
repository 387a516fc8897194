#include "i18n/ui/mesaj_kutusu.h"

#include "platform/ui/fonts.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

namespace kts::i18n {

MesajKutusuYerlesimi MesajKutusuHesapla(int w1, int w2, int w3) {
    MesajKutusuYerlesimi y;
    y.W = std::max({0, w1, w2, w3}) + 100;
    if (y.W < 280) y.W = 280;
    const int w[3] = {w1, w2, w3};
    for (int i = 0; i < 3; ++i)
        y.etiketSol[i] = (y.W - w[i]) / 2;
    y.istemciGenisligi = y.W + 100;
    y.evetSol = (y.W + 100) / 2 - 120;
    y.hayirSol = (y.W + 100) / 2 + 20;
    return y;
}

TMesajKutusu::TMesajKutusu(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Mesaj"));
    setFont(platform::ui::Tahoma(11));
    const QFont big = platform::ui::Tahoma(16);
    QLabel** labels[3] = {&Label1, &Label2, &Label3};
    const int tops[3] = {20, 50, 80};
    for (int i = 0; i < 3; ++i) {
        *labels[i] = new QLabel(this);
        (*labels[i])->setFont(big);
        (*labels[i])->move(20, tops[i]);
    }
    MEvetButon = new QPushButton(QStringLiteral("EVET"), this);
    MHayirButon = new QPushButton(QStringLiteral("HAYIR"), this);
    for (QPushButton* b : {MEvetButon, MHayirButon}) {
        b->setFont(big);
        b->resize(75, 33);
        b->setAutoDefault(false);
    }
    MEvetButon->move(112, 120);
    MHayirButon->move(262, 120);
    connect(MEvetButon, &QPushButton::clicked, this, &TMesajKutusu::MEvetButonClick);
    connect(MHayirButon, &QPushButton::clicked, this, &TMesajKutusu::MHayirButonClick);
    setFixedSize(450, 220);
    move(500, 200);
}

void TMesajKutusu::Yerlestir() {
    QLabel* labels[3] = {Label1, Label2, Label3};
    const QFontMetrics fm(font()); // the window's font, not the lines' own
    int w[3], drawn[3];
    for (int i = 0; i < 3; ++i) {
        w[i] = labels[i]->text().isEmpty() ? 0 : fm.horizontalAdvance(labels[i]->text());
        labels[i]->adjustSize();
        drawn[i] = labels[i]->text().isEmpty() ? 0 : labels[i]->width();
    }
    MesajKutusuYerlesimi y = MesajKutusuHesapla(w[0], w[1], w[2]);
    // The lines are measured in the small window font but drawn larger; a line that would be cut
    // at the right edge is laid out by its drawn width instead, so every word stays visible.
    bool cut = false;
    for (int i = 0; i < 3; ++i)
        cut = cut || y.etiketSol[i] + drawn[i] > y.istemciGenisligi;
    if (cut) y = MesajKutusuHesapla(drawn[0], drawn[1], drawn[2]);
    for (int i = 0; i < 3; ++i)
        labels[i]->move(y.etiketSol[i], labels[i]->y());
    setFixedSize(y.istemciGenisligi, 220);
    MEvetButon->move(y.evetSol, MEvetButon->y());
    MHayirButon->move(y.hayirSol, MHayirButon->y());
}

void TMesajKutusu::DilAyarla(int dil) {
    const bool en = dil == 2;
    MEvetButon->setText(en ? QStringLiteral("YES") : QStringLiteral("EVET"));
    MHayirButon->setText(en ? QStringLiteral("NO") : QStringLiteral("HAYIR"));
    // The window's own caption follows too; one a caller gave stays.
    if (windowTitle() == QLatin1String("Mesaj") || windowTitle() == QLatin1String("Message"))
        setWindowTitle(en ? QStringLiteral("Message") : QStringLiteral("Mesaj"));
}

void TMesajKutusu::showEvent(QShowEvent* e) {
    Yerlestir();
    QDialog::showEvent(e);
}

void TMesajKutusu::MEvetButonClick() {
    MesajSonucu = 0;
    accept();
}

void TMesajKutusu::MHayirButonClick() {
    MesajSonucu = 1;
    accept();
}

} // namespace kts::i18n
