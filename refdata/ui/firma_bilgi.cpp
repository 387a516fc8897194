#include "refdata/ui/firma_bilgi.h"

#include "i18n/labels.h"
#include "platform/ui/fonts.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace kts::refdata::ui {

namespace {

QLineEdit* kutu(QWidget* p, const char* ad, int x, int y, int w, int sinir) {
    auto* e = new QLineEdit(p);
    e->setObjectName(QString::fromLatin1(ad));
    e->setGeometry(x, y, w, 24);
    if (sinir > 0) e->setMaxLength(sinir);
    return e;
}

QLabel* etiket(QWidget* p, const QString& metin, int x, int y, int w) {
    auto* l = new QLabel(metin, p);
    l->setGeometry(x, y, w, 24);
    return l;
}

} // namespace

TFirmaBilgi::TFirmaBilgi(Definitions& d, platform::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), d_(d), dialogs_(dialogs) {
    setObjectName(QStringLiteral("FirmaBilgi"));
    setFont(platform::ui::Tahoma(12));
    setWindowTitle(QStringLiteral("Firma Bilgileri"));
    using namespace FirmaSiniri;
    const int L = 16, X = 150, W = 400;
    // Logos.
    etiketler_ << etiket(this, {}, L, 12, 130);
    NLogo1 = kutu(this, "NLogo1", X, 12, 250, Logo);
    LogoButon1 = new QPushButton(QStringLiteral("..."), this);
    LogoButon1->setGeometry(X + 255, 12, 30, 24);
    etiketler_ << etiket(this, {}, L, 42, 130);
    NLogo2 = kutu(this, "NLogo2", X, 42, 250, Logo);
    LogoButon2 = new QPushButton(QStringLiteral("..."), this);
    LogoButon2->setGeometry(X + 255, 42, 30, 24);
    connect(LogoButon1, &QPushButton::clicked, this, &TFirmaBilgi::LogoButon1Click);
    connect(LogoButon2, &QPushButton::clicked, this, &TFirmaBilgi::LogoButon2Click);
    // Company: row 6 heads the block, rows 7 and 8 name its two lines.
    auto* baslik = etiket(this, {}, L, 76, 200);
    baslik->setFont(platform::ui::Tahoma(12, true));
    etiketler_ << baslik;
    etiketler_ << etiket(this, {}, L, 102, 130);
    NFirmaAdi1 = kutu(this, "NFirmaAdi1", X, 102, W, Firma);
    etiketler_ << etiket(this, {}, L, 130, 130);
    NFirmaAdi2 = kutu(this, "NFirmaAdi2", X, 130, W, Firma);
    etiketler_ << etiket(this, {}, L, 158, 130);
    NFirmaAdres = kutu(this, "NFirmaAdres", X, 158, W, Firma);
    etiketler_ << etiket(this, {}, L, 186, 130);
    NFirmaTelefon = kutu(this, "NFirmaTelefon", X, 186, W, Firma);
    etiketler_ << etiket(this, {}, L, 214, 130);
    NWebMail = kutu(this, "NWebMail", X, 214, W, Firma);
    // Signatories: a heading, then title and name.
    QLineEdit** unvan[3] = {&Y1Unvan, &Y2Unvan, &Y3Unvan};
    QLineEdit** adi[3] = {&Y1adi, &Y2adi, &Y3Adi};
    static const char* const unvanAd[3] = {"Y1Unvan", "Y2Unvan", "Y3Unvan"};
    static const char* const adiAd[3] = {"Y1adi", "Y2adi", "Y3Adi"};
    for (int i = 0; i < 3; ++i) {
        const int y = 250 + i * 58;
        auto* h = etiket(this, {}, L, y, 200);
        h->setFont(platform::ui::Tahoma(12, true));
        etiketler_ << h;
        etiketler_ << etiket(this, {}, L + 10, y + 26, 60);
        *unvan[i] = kutu(this, unvanAd[i], L + 70, y + 26, 200, Yetkili);
        etiketler_ << etiket(this, {}, L + 285, y + 26, 50);
        *adi[i] = kutu(this, adiAd[i], L + 335, y + 26, 200, Yetkili);
    }
    // Page captions and codes keep their fixed texts.
    int y = 424;
    etiket(this, QStringLiteral("Demir çekme sekme adı"), L, y, 180);
    NDemirCekme_TabName = kutu(this, "NDemirCekme_TabName", L + 185, y, 200, Sekme);
    etiket(this, QStringLiteral("Hasir Cekme sekme adı"), L, y + 26, 180);
    NHasirCekme_TabName = kutu(this, "NHasirCekme_TabName", L + 185, y + 26, 200, Sekme);
    etiket(this, QStringLiteral("Hasır kaynak sekme adı"), L, y + 52, 180);
    NHasirKaynak_TabName = kutu(this, "NHasirKaynak_TabName", L + 185, y + 52, 200, Sekme);
    y = 506;
    etiket(this, QStringLiteral("BRN NU"), L, y, 80);
    NBRNNU = kutu(this, "NBRNNU", L + 85, y, 170, Kod);
    etiket(this, QStringLiteral("YIBF NU"), L + 270, y, 80);
    NYIBFNU = kutu(this, "NYIBFNU", L + 350, y, 185, YIBF);
    etiket(this, QStringLiteral("LAB.KOD NU"), L, y + 28, 85);
    NLABKODNU = kutu(this, "NLABKODNU", L + 85, y + 28, 170, Kod);
    NDRU_dosya = new QCheckBox(QStringLiteral("Sonuç dosyası (.dru) yaz"), this);
    NDRU_dosya->setObjectName(QStringLiteral("NDRU_dosya"));
    NDRU_dosya->setGeometry(L + 270, y + 28, 265, 24);
    NCokluGrafik = new QCheckBox(QStringLiteral("Çoklu grafik"), this);
    NCokluGrafik->setObjectName(QStringLiteral("NCokluGrafik"));
    NCokluGrafik->setGeometry(L + 270, y + 52, 265, 24);
    FTamam = new QPushButton(this);
    FTamam->setObjectName(QStringLiteral("FTamam"));
    FTamam->setGeometry(150, 584, 120, 30);
    FVazgec = new QPushButton(this);
    FVazgec->setObjectName(QStringLiteral("FVazgec"));
    FVazgec->setGeometry(300, 584, 120, 30);
    connect(FTamam, &QPushButton::clicked, this, &TFirmaBilgi::FTamamClick);
    connect(FVazgec, &QPushButton::clicked, this, &TFirmaBilgi::FVazgecClick);
    setFixedSize(570, 620);
    FormCreate();
}

void TFirmaBilgi::FormCreate() {
    static const int satirlar[] = {1, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    for (int i = 0; i < etiketler_.size(); ++i)
        etiketler_[i]->setText(i18n::FirmaBilgiEtiketleri(satirlar[i], d_.DilSecenek));
    FTamam->setText(i18n::FirmaBilgiEtiketleri(23, d_.DilSecenek));
    FVazgec->setText(i18n::FirmaBilgiEtiketleri(24, d_.DilSecenek));
}

void TFirmaBilgi::showEvent(QShowEvent* e) {
    if (!e->spontaneous()) FormActivate();
    QDialog::showEvent(e);
}

void TFirmaBilgi::FormActivate() {
    const FirmaFormu f = FirmaFormuDoldur(d_.CfgKayit);
    NLogo1->setText(f.Resim1);
    NLogo2->setText(f.Resim2);
    NFirmaAdi1->setText(f.FirmaAdi1);
    NFirmaAdi2->setText(f.FirmaAdi2);
    NFirmaAdres->setText(f.FirmaAdres);
    NFirmaTelefon->setText(f.FirmaTelefon);
    NWebMail->setText(f.FirmaWebMail);
    Y1Unvan->setText(f.Yetkili1_Unvan);
    Y1adi->setText(f.Yetkili1_Adi);
    Y2Unvan->setText(f.Yetkili2_Unvan);
    Y2adi->setText(f.Yetkili2_Adi);
    Y3Unvan->setText(f.Yetkili3_Unvan);
    Y3Adi->setText(f.Yetkili3_Adi);
    NDemirCekme_TabName->setText(f.TestSekme0);
    NHasirCekme_TabName->setText(f.TestSekme1);
    NHasirKaynak_TabName->setText(f.TestSekme2);
    NBRNNU->setText(f.BRNNU);
    NYIBFNU->setText(f.YIBFNU);
    NLABKODNU->setText(f.LABKODNU);
    NDRU_dosya->setChecked(f.dru_dosya);
    NCokluGrafik->setChecked(f.CokluGrafik);
}

FirmaFormu TFirmaBilgi::Form() const {
    FirmaFormu f;
    f.Resim1 = NLogo1->text();
    f.Resim2 = NLogo2->text();
    f.FirmaAdi1 = NFirmaAdi1->text();
    f.FirmaAdi2 = NFirmaAdi2->text();
    f.FirmaAdres = NFirmaAdres->text();
    f.FirmaTelefon = NFirmaTelefon->text();
    f.FirmaWebMail = NWebMail->text();
    f.Yetkili1_Unvan = Y1Unvan->text();
    f.Yetkili1_Adi = Y1adi->text();
    f.Yetkili2_Unvan = Y2Unvan->text();
    f.Yetkili2_Adi = Y2adi->text();
    f.Yetkili3_Unvan = Y3Unvan->text();
    f.Yetkili3_Adi = Y3Adi->text();
    f.TestSekme0 = NDemirCekme_TabName->text();
    f.TestSekme1 = NHasirCekme_TabName->text();
    f.TestSekme2 = NHasirKaynak_TabName->text();
    f.BRNNU = NBRNNU->text();
    f.YIBFNU = NYIBFNU->text();
    f.LABKODNU = NLABKODNU->text();
    f.dru_dosya = NDRU_dosya->isChecked();
    f.CokluGrafik = NCokluGrafik->isChecked();
    return f;
}

void TFirmaBilgi::keyPressEvent(QKeyEvent* e) {
    // Enter moves on to the next field, as the laboratory's forms always have.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        !qobject_cast<QPushButton*>(focusWidget())) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFirmaBilgi::FTamamClick() {
    FirmaOk = true;
    accept();
}

void TFirmaBilgi::FVazgecClick() {
    FirmaOk = false;
    reject();
}

void TFirmaBilgi::logoSec(QLineEdit* hedef) {
    const QString ad =
        dialogs_.AcilacakDosya(QStringLiteral("Logo"), i18n::FirmaBilgiEtiketleri(25, d_.DilSecenek),
                               QString(), QStringLiteral("bmp"));
    if (!ad.isEmpty()) hedef->setText(QFileInfo(ad).fileName());
}

void TFirmaBilgi::LogoButon1Click() {
    logoSec(NLogo1);
}
void TFirmaBilgi::LogoButon2Click() {
    logoSec(NLogo2);
}

TRapTar::TRapTar(Definitions& d, platform::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), d_(d), dialogs_(dialogs) {
    setObjectName(QStringLiteral("RapTar"));
    setFont(platform::ui::Tahoma(12));
    setWindowTitle(QStringLiteral("Rapor"));
    LRaporNumarasi = etiket(this, {}, 16, 16, 120);
    RaporNumarasi = kutu(this, "RaporNumarasi", 140, 16, 250, 29);
    LRaporTarihi = etiket(this, {}, 16, 50, 120);
    RaporTarihi = kutu(this, "RaporTarihi", 140, 50, 120, 10);
    NSiparis2 = kutu(this, "NSiparis2", 0, 0, 10, 0);
    NSiparis3 = kutu(this, "NSiparis3", 0, 0, 10, 0);
    NSiparis4 = kutu(this, "NSiparis4", 0, 0, 10, 0);
    RapTamam = new QPushButton(QStringLiteral("Tamam"), this);
    RapTamam->setObjectName(QStringLiteral("RapTamam"));
    RapTamam->setGeometry(140, 94, 100, 32);
    RapTamam->setDefault(true);
    RapVazgec = new QPushButton(QStringLiteral("Vazgec"), this);
    RapVazgec->setObjectName(QStringLiteral("RapVazgec"));
    RapVazgec->setGeometry(250, 94, 100, 32);
    connect(RapTamam, &QPushButton::clicked, this, &TRapTar::RapTamamClick);
    connect(RapVazgec, &QPushButton::clicked, this, &TRapTar::RapVazgecClick);
    setFixedSize(410, 140);
}

void TRapTar::showEvent(QShowEvent* e) {
    if (!e->spontaneous()) FormActivate();
    QDialog::showEvent(e);
}

void TRapTar::FormActivate() {
    // The whole window speaks the program's language.
    const int dil = d_.DilSecenek;
    setWindowTitle(dil == 2 ? QStringLiteral("Report") : QStringLiteral("Rapor"));
    LRaporTarihi->setText(i18n::IBOBEtiketleri(4, dil));
    LRaporNumarasi->setText(i18n::MenuEtiketleri(23, dil));
    RapTamam->setText(i18n::YapiEtiketleri(13, dil));
    RapVazgec->setText(i18n::YapiEtiketleri(14, dil));
    for (QLineEdit* e : {NSiparis2, NSiparis3, NSiparis4})
        e->hide();
}

void TRapTar::RapTamamClick() {
    // The date is printed on every certificate of the workbook: a day that does not exist is refused.
    if (!RaporTarihiGecerli(RaporTarihi->text())) {
        dialogs_.Mesaj(LRaporTarihi->text() + i18n::NumuneKontrolEtiketleri(1, d_.DilSecenek));
        RaporTarihi->setFocus();
        RaporTarihi->selectAll();
        return;
    }
    RapSonuc = 1;
    accept();
}

void TRapTar::RapVazgecClick() {
    RapSonuc = 0;
    reject();
}

bool FirmaBilgileri1Click(TFirmaBilgi& w, Definitions& d) {
    w.FirmaOk = false; // a frame close is VAZGEÇ, whatever the last answer was
    w.exec();
    FirmaBilgileriAktar(d, w.Form(), w.FirmaOk);
    return w.FirmaOk;
}

bool RapNumClick(TRapTar& w, Definitions& d) {
    const RaporAlanlari r = RaporAlanlariDoldur(d, {w.RaporNumarasi->text(), w.RaporTarihi->text()});
    w.RaporNumarasi->setText(r.RaporNumarasi);
    w.RaporTarihi->setText(r.RaporTarihi);
    w.RapSonuc = 0;
    w.exec();
    if (w.RapSonuc != 1) return false;
    RaporNumarasiYaz(d, {w.RaporNumarasi->text(), w.RaporTarihi->text()});
    return true;
}

} // namespace kts::refdata::ui
