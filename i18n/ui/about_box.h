#pragma once
// The about box of the help menu: program picture, version, product name, contact address and the
// two lines on the user's responsibility, in the current language.
#include "model/definitions.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace kts::i18n {

// The contact line of the about box.
inline constexpr const char IletisimAdresi[] = "info@kts812.example";

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(const Definitions& d, QWidget* parent = nullptr);

    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* Version;
    QLabel* ProductName;
    QLabel* LMail;
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* OKButton;

    // Texts and positions for the current language (done on every show).
    void FormShow();

protected:
    void showEvent(QShowEvent* e) override;

private:
    const Definitions& d_;
};

} // namespace kts::i18n
