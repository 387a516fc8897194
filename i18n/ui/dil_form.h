#pragma once
// The language window: Turkish or English. The choice takes effect at the next start; a change
// is announced with a restart message in the newly chosen language.
#include "model/definitions.h"
#include "platform/dialogs.h"

#include <QDialog>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace kts::i18n {

class TDilForm : public QDialog {
    Q_OBJECT
public:
    TDilForm(Definitions& d, platform::Dialogs& dialogs, QWidget* parent = nullptr);

    QGroupBox* GroupBox1;
    QRadioButton* TurkceSec;
    QRadioButton* ingilizceSec;
    QPushButton* DilTamam;
    QPushButton* DilVazgec;
    Byte OncekiDil = 1; // the language when the window was last opened

    void FormCreate();
    void FormActivate();

public slots:
    void DilTamamClick();
    void DilVazgecClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    Definitions& d_;
    platform::Dialogs& dialogs_;
};

// The language command of the main window: the window shown modally, then the language written
// into the configuration record (also after a cancel, unchanged then).
void DilSecimi(TDilForm& DilForm, Definitions& d);

} // namespace kts::i18n
