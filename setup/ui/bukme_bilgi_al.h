#pragma once
// The bend specimen window: break detection, loading rate, maximum displacement, specimen number,
// grade, shape, nominal diameter (or a), specimen diameter (or b) and the mandrel diameter.
#include "setup/ui/numune_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kts::setup::ui {

class TBukmeBilgiAl : public NumuneDialogu {
    Q_OBJECT
public:
    TBukmeBilgiAl(Definitions& d, platform::Dialogs& dialogs, QWidget* parent = nullptr);

    void FormActivate() override;
    void BTamamClick();
    void NMalzemeSinifiChange();
    void NAnmaCapiBChange();
    bool NAnmaCapiBExit();
    bool NNumuneCapiBExit();

    bool KendisiYazacak = false;

    QComboBox* NKirilmaAlgilama;
    QComboBox* NYuklemeHizi;
    QLineEdit* NMaxDeplasman;
    QLineEdit* NNumunePaketNo;
    QLineEdit* NMalzemeSinifi;
    QLineEdit* NNumuneSekli;
    QComboBox* NAnmaCapiB;
    QLineEdit* NNumuneCapiB;
    QLineEdit* NMandrelCapi; // optional, mm: kept in Malzeme_CeneUzunlugu (model/bukme_muayenesi.h)
    QLineEdit* NBukmeAcisi;  // degrees, 180 by default: kept in Malzeme_yedek3 with the verdict
    QLabel* LAnmaCapiB;
    QLabel* LNumuneCapiB;
    QPushButton* BTamam;
    QPushButton* BVazgec;

private:
    std::vector<SayiGirisi> SayiGirisleri() override;
    QString B(int r) const;
    QString MandrelBasligi() const;
    QString AciBasligi() const;
    bool Dortgen() const;
    bool IkinciBoyut() const; // b or an inner diameter is typed (bits 2 and 4)
};

} // namespace kts::setup::ui
