#pragma once
// The program's two-button question window (caption "Mesaj"): three lines, EVET and HAYIR.
// The caller may preset MesajSonucu (the answer kept when the window is closed without a button),
// writes the three lines, shows the window modally and reads MesajSonucu: 0 = EVET, 1 = HAYIR.
#include "model/records.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace kts::i18n {

// Where the question window puts its lines and buttons for lines w1..w3 pixels wide.
struct MesajKutusuYerlesimi {
    int W = 0;
    int istemciGenisligi = 0; // client width
    int etiketSol[3] = {0, 0, 0};
    int evetSol = 0, hayirSol = 0;
};
MesajKutusuYerlesimi MesajKutusuHesapla(int w1, int w2, int w3);

class TMesajKutusu : public QDialog {
    Q_OBJECT
public:
    explicit TMesajKutusu(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QPushButton* MEvetButon;
    QPushButton* MHayirButon;
    Byte MesajSonucu = 0;

    // Centres the lines and the buttons for the texts now set (done on every show).
    void Yerlestir();
    // The buttons in the program's language (dil 1 Turkish, 2 English): EVET/HAYIR or YES/NO.
    void DilAyarla(int dil);

public slots:
    void MEvetButonClick();
    void MHayirButonClick();

protected:
    void showEvent(QShowEvent* e) override;
};

} // namespace kts::i18n
