#pragma once
// The evaluation window: every value the evaluator found for the selected test, with its unit, how
// it was found or why it could not be, and the stored yield beside the recomputed one. From here
// the operator re-evaluates a test, which is how the yield of a workbook from an older version
// (kept otherwise) is replaced. Below, the lot of the test (the finished tests of its diameter and
// grade on the page) with its statistics and verdict, and a check that shows the lot's curves alone
// on the chart with the grade's minimum yield and strength drawn across them. Created once, shown
// modally from the main window's options menu.
#include "eval/evaluation.h"
#include "model/definitions.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace kts::platform {
class Chart;
class Dialogs;
} // namespace kts::platform

namespace kts::app::ui {

class TDegerlendirmeForm : public QDialog {
    Q_OBJECT
public:
    TDegerlendirmeForm(Definitions& d, platform::Dialogs& dialogs, QWidget* parent = nullptr);

    // Whether a test runs on the press: no re-evaluation then. Asked when the window is filled.
    std::function<bool()> DeneyCalisiyor;
    // Called after a re-evaluation changed the stored results of page `sayfa`, slot `slot`.
    std::function<void(int sayfa, int slot)> SonuclarDegisti;

    // Fills the window for page `sayfa`, slot `slot` and shows it modally.
    void Goster(int sayfa, int slot);
    // Fills the window without showing it (Goster's first half).
    void FormActivate(int sayfa, int slot);
    void BYenidenClick();

    QLabel* LBaslik = nullptr;
    QTableWidget* Degerler = nullptr; // a row's name cell keeps the value's key ("Re") as its user data
    QLabel* LKayitliAkma = nullptr;
    QLabel* LHesaplananAkma = nullptr;
    QPushButton* BYeniden = nullptr;
    QPushButton* BKapat = nullptr;
    // The lot: its title, one row per property (n, mean, sd, min, max, k, characteristic, verdict),
    // how it was judged and its verdict.
    QLabel* LParti = nullptr;
    QTableWidget* PartiTablosu = nullptr;
    QLabel* LPartiNotu = nullptr;
    QLabel* LPartiKarari = nullptr;
    // "Partinin eğrileri ve sınırları": kept on the chart after the window closes so that it can be
    // looked at; cleared with the check, when the window is opened again or when the table is
    // pressed (the operator's choice of curves comes back).
    QCheckBox* CPartiEgrileri = nullptr;
    // The chart of the test page; no overlay without one.
    platform::Chart* Grafik = nullptr;

private:
    void FormCreate();
    void Doldur();
    void PartiDoldur();
    void PartiEgrileriClick(bool acik);
    QString F(const char* desen, double v) const;
    QString dil(const char* tr, const char* en) const;

    Definitions& d_;
    platform::Dialogs& dialogs_;
    int sayfa_ = 1, slot_ = 0;
    eval::Evaluation ev_;
};

} // namespace kts::app::ui
