#pragma once
// The program's one-button notice window (caption "mesaj1"): four lines and TAMAM.
#include <QDialog>

class QLabel;
class QPushButton;

namespace kts::i18n {

struct BilgiMesajYerlesimi {
    int W = 0;
    int istemciGenisligi = 0;
    int etiketSol[4] = {0, 0, 0, 0};
    int butonSol = 0;
};
BilgiMesajYerlesimi BilgiMesajHesapla(int w1, int w2, int w3, int w4, int butonGenisligi);

class TBilgiMesaj : public QDialog {
    Q_OBJECT
public:
    explicit TBilgiMesaj(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QPushButton* Button1;

    // Centres the lines and the button for the texts now set (done on every show).
    void Yerlestir();

protected:
    void showEvent(QShowEvent* e) override;
};

} // namespace kts::i18n
