#pragma once
// The archive connection window: the SQLite file of this station (empty: the default file in the
// working folder) or the PostgreSQL database that several stations share, given as a URI without
// a password. A test of the connection opens the archive and tells the result; TAMAM stores the
// text in the configuration, where the next save's archive update finds it. A text the archive
// refuses (a password in the URI, a URI that does not parse) is told and nothing is stored.
// Created once, shown modally from the File menu and the archive window.
#include "model/definitions.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kts::platform {
class Dialogs;
}

namespace kts::app::ui {

class TArsivBaglantiForm : public QDialog {
    Q_OBJECT
public:
    TArsivBaglantiForm(Definitions& d, platform::Dialogs& dialogs, const QString& calismaKlasoru,
                       QWidget* parent = nullptr);

    // Fills the window from the configuration and shows it modally; true when a connection was stored.
    bool Goster();
    void FormActivate();
    void BGozatClick();
    void BDeneClick();
    void BTamamClick();

    // The text as the configuration keeps it: the file path, or the URI.
    QString Metin() const;

    QRadioButton* RSqlite = nullptr;
    QLineEdit* NDosya = nullptr;
    QPushButton* BGozat = nullptr;
    QRadioButton* RPostgre = nullptr;
    QLineEdit* NUri = nullptr;
    QLabel* LParola = nullptr; // where libpq takes the password from
    QLabel* LSonuc = nullptr;  // the last test's result
    QPushButton* BDene = nullptr;
    QPushButton* BTamam = nullptr;
    QPushButton* BVazgec = nullptr;

private:
    void FormCreate();
    void Etkinlestir();
    QString dil(const char* tr, const char* en) const;

    Definitions& d_;
    platform::Dialogs& dialogs_;
    QString klasor_;
};

} // namespace kts::app::ui
