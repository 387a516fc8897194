#pragma once
// The end-of-test window: the operator takes the broken specimen out and confirms or types its
// final length. Shown modally by the run's end-of-test question.
#include "model/definitions.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kts::platform {
class Dialogs;
}

namespace kts::setup::ui {

class TCekmeSonForm : public QDialog {
    Q_OBJECT
public:
    TCekmeSonForm(Definitions& d, platform::Dialogs& dialogs, QWidget* parent = nullptr);

    // Proposes `oneri` (mm) for a test of page `tab` and shows the window modally. Returns the
    // confirmed final length, or nothing when the window was closed without a confirmation.
    // `ilkBoy`, when positive, is the test's first length: a final length below it is refused.
    std::optional<double> Sor(double oneri, int tab, double ilkBoy = 0);

    // Shared with the caller: the proposal on entry, the confirmed value on return; whether the
    // last showing ended with a valid confirmation.
    double LocalSonBoy = 0;
    bool CekmeSonFormsonuc = false;

    void FormCreate();
    // Texts and proposal for the page `tab`.
    void FormActivate(int tab);
    void Button1Click();

    QLabel* LBaslik = nullptr;
    QLabel* LSonBoy = nullptr;
    QLabel* LBirim = nullptr;
    QLabel* LSatir1 = nullptr;
    QLabel* LSatir2 = nullptr;
    QLabel* LOneri = nullptr; // the proposal comes from the curve: measure the bar
    QLineEdit* NSonBoy = nullptr;
    QPushButton* Button1 = nullptr;

private:
    Definitions& d_;
    platform::Dialogs& dialogs_;
    int tab_ = 1;
    double ilkBoy_ = 0;
};

} // namespace kts::setup::ui
