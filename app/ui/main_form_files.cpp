// The main window's workbook commands: new, open, save, the journal's restore and the exit.
#include "app/ui/main_form.h"
#include "app/ui/results_grid.h"
#include "run/sonuclar.h"

#include "app/journal_keeper.h"
#include "app/ui/main_form_run.h"
#include "archive/archive.h"
#include "i18n/labels.h"
#include "model/config.h"
#include "model/workbook.h"
#include "platform/dialogs.h"
#include "platform/serial_port.h"
#include "refdata/malzeme.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabBar>

namespace kts::app::ui {

using namespace kts::i18n;
using platform::Chart;
using platform::Dialogs;

namespace {

// The question before an earlier-version file is converted: EVET converts, HAYIR or closing the
// window leaves the workbook as it was.
EskiVersionSorusu EskiVersionSorusuPenceresi(Dialogs& dialogs) {
    return [&dialogs](const QString& dosya) {
        return dialogs.Soru(dosya, QStringLiteral("Önceki bir Versiyon ile oluşturulmuş"),
                            QStringLiteral("Dosya yeni formata dönüştürülecek"), 1,
                            QStringLiteral("Bilgi")) == 0;
    };
}

} // namespace

// ---- workbook commands --------------------------------------------------------------------------

void TKTS812AppForm::YeniDosya(bool yeni) {
    kts::YeniDosya(d_, yeni, klasor_);
    if (yeni) BaslikYaz();
    NKanal1Display.setText({});
    NDayanimDisplay.setText({});
    NKanal2Display.setText({});
    LMesajDisplay->clear();
    NotlariDoldur({});
    TabDegisti();
}

bool TKTS812AppForm::Dosyakaydet(const QString& dosya) {
    DosyaHatasi hata, druHata;
    if (!kts::Dosyakaydet(d_, dosya, NotSatirlari(), &hata, &druHata)) {
        dialogs_.Hata(hata.metin());
        // A folder that refuses the file (read-only, gone, a share not mounted) leaves the tests
        // unsaved: offer another place at once. A full disk or a failed write says only why.
        if (hata.tur == DosyaHatasiTuru::DiskDolu || hata.tur == DosyaHatasiTuru::Yazilamadi) return false;
        const bool baskaYer =
            Turkce() ? dialogs_.EvetHayir(
                           QStringLiteral("Uyarı"),
                           QStringLiteral("Dosya buraya kaydedilemedi.\rBaşka bir yere kaydedilsin mi ?"))
                     : dialogs_.EvetHayir(
                           QStringLiteral("Warning"),
                           QStringLiteral("The file could not be saved here.\rSave it somewhere else ?"));
        return baskaYer && FarkliKaydet();
    }
    gunluk_->saved();
    // The workbook is written; the archive follows and cannot undo or fail the save.
    if (ArchiveHook) ArchiveHook->workbookSaved(d_, dosya);
    BaslikYaz();
    if (!druHata.neden.isEmpty()) dialogs_.Hata(druHata.metin());
    return true;
}

bool TKTS812AppForm::FileSaveItemClick() {
    const bool yazildi = QFileInfo(d_.KtsDosyaAdi).fileName() == QStringLiteral("Yeni.kts")
                             ? FarkliKaydet()
                             : Dosyakaydet(d_.KtsDosyaAdi);
    d_.CfgKayit.KirilmaOrani = QString::number(d_.Cekme_Calisan.Kirilma);
    return yazildi;
}

bool TKTS812AppForm::FileSaveAsItemClick() {
    return FarkliKaydet();
}

bool TKTS812AppForm::FarkliKaydet() {
    QString ad = dialogs_.KaydedilecekDosya(
        MenuEtiketleri(5, d_.DilSecenek).remove(u'&'),
        Turkce() ? QStringLiteral("Kelvo Test Dosyaları (*.kts)|*.kts|Tüm dosyalar(*.*)|*.*")
                 : QStringLiteral("Kelvo test files (*.kts)|*.kts|All files(*.*)|*.*"),
        d_.KtsDosyaAdi, QStringLiteral("kts"));
    if (ad.isEmpty()) return false;
    if (QFileInfo(ad).suffix().isEmpty()) ad += QStringLiteral(".kts");
    if (QFileInfo::exists(ad) && dialogs_.Soru(ad, QString(), MainFormEtiketi(66), 0) == 1) return false;
    return Dosyakaydet(ad);
}

void TKTS812AppForm::YeniCalismaKitabi() {
    YeniDosya(true);
    // The type of the last workbook is not carried over: the choice names the new workbook's
    // standard and pages, as it does at start.
    MenuDisable();
    NTestSec->show();
    IstemciBoyutu(510, 550);
}

void TKTS812AppForm::FileNew1Execute() {
    if (!d_.DosyaDegisti) {
        YeniCalismaKitabi();
        return;
    }
    const auto c = Turkce() ? dialogs_.EvetHayirVazgec(QStringLiteral("Uyarı"),
                                                       QStringLiteral("Mevcut Dosya Kaydedilsinmi ?"))
                            : dialogs_.EvetHayirVazgec(QStringLiteral("Warning"),
                                                       QStringLiteral("Save the current file ?"));
    // Yes saves as Save does (a named workbook under its name, a new one under a name asked for)
    // and then goes on to the new workbook; a save that did not happen keeps the old one open.
    if (c == Dialogs::Cevap::Vazgec) return;
    if (c == Dialogs::Cevap::Evet && !FileSaveItemClick()) return;
    YeniCalismaKitabi();
}

Dialogs::Cevap TKTS812AppForm::CikmadanOnceSorusu() {
    return Turkce()
               ? dialogs_.EvetHayirVazgec(QStringLiteral("Çıkış"),
                                          QStringLiteral("Çıkmadan önce\r kaydedilsinmi ? "))
               : dialogs_.EvetHayirVazgec(QStringLiteral("Exit"), QStringLiteral("Save ? \r before exit"));
}

bool TKTS812AppForm::AcmadanOnceKaydet() {
    if (!d_.DosyaDegisti) return true;
    const auto c = CikmadanOnceSorusu();
    if (c == Dialogs::Cevap::Vazgec) return false;
    // An open replaces the workbook: a save that did not happen stops it.
    return c != Dialogs::Cevap::Evet || FileSaveItemClick();
}

void TKTS812AppForm::FileOpen1Execute() {
    if (!AcmadanOnceKaydet()) return;
    const QString ad = dialogs_.AcilacakDosya(
        MenuEtiketleri(3, d_.DilSecenek).remove(u'&'),
        Turkce() ? QStringLiteral("Kelvo Test Dosyaları (*.kts)|*.kts|Tüm Dosyalar|*.*")
                 : QStringLiteral("Kelvo test files (*.kts)|*.kts|All files|*.*"),
        QFileInfo(d_.KtsDosyaAdi).absolutePath(), QStringLiteral("kts"));
    if (ad.isEmpty()) return;
    DosyayiAc(ad);
}

bool TKTS812AppForm::DosyayiAc(const QString& ad) {
    const int oncekiIdleTag = IdleTag;
    IdleTag = 0;
    const AcmaSonucu s = run::CalismaKitabiAc(d_, ad, EskiVersionSorusuPenceresi(dialogs_));
    switch (s.durum) {
    case AcmaDurumu::Acildi:
        break;
    case AcmaDurumu::Okunamadi:
        dialogs_.Hata(s.hata.metin());
        break;
    case AcmaDurumu::Vazgecildi:
        break;
    default:
        dialogs_.Mesaj(s.mesaj);
        break;
    }
    if (!s.ok()) {
        // A missing file stops before the idle handler is touched.
        IdleTag = s.durum == AcmaDurumu::Bulunamadi ? oncekiIdleTag : 1;
        return false;
    }
    if (s.eksikBayt > 0) {
        // What was read is shown; the operator learns that the end of the file is missing before
        // a save writes the workbook back without it.
        dialogs_.Mesaj(
            ad + (Turkce() ? QStringLiteral(
                                 "\rDosyanın sonu eksik: son %1 bayt tam bir kayıt oluşturmuyor ve okunmadı")
                           : QStringLiteral("\rThe file is cut short: its last %1 bytes do not make a whole "
                                            "record and were not read"))
                     .arg(s.eksikBayt));
    }
    // The grade of the workbook, whole from the material file (or the workbook's own copy).
    if (d_.MalzemeBilgisiAlindi) refdata::MlzDosyaAc(d_, &dialogs_);
    YuklenenSayfayiGoster();
    // The memo gets back every saved note line, also those kept in slots without a test. A file
    // with more than a workbook can keep (not one this program wrote) is told before they go.
    QStringList notlar = s.notlar;
    if (notlar.size() > EnFazlaNotSatiri) {
        dialogs_.Mesaj(
            ad + (Turkce() ? QStringLiteral("\rDosyada %1 not satırı var; bir çalışma kitabı en çok %2 "
                                            "satır saklar.\rİlk %2 satır gösterildi, gerisi "
                                            "kaydedilmeyecek.")
                           : QStringLiteral("\rThe file has %1 note lines; a workbook keeps at most %2.\r"
                                            "The first %2 are shown; the rest will not be saved."))
                     .arg(notlar.size())
                     .arg(EnFazlaNotSatiri));
        notlar = notlar.mid(0, EnFazlaNotSatiri);
    }
    NotlariDoldur(notlar);
    IdleTag = 1;
    return true;
}

// ---- journal of unsaved tests ----------------------------------------------------------------------

void TKTS812AppForm::GunlukGeriYuklendi() {
    // As after Open: the results of the tests just brought in, from their curves; a manual yield,
    // or one an older version stored, stays as it was.
    run::TumSonuclariYaz(d_);
    YuklenenSayfayiGoster();
    IdleTag = 1;
}

void TKTS812AppForm::YuklenenSayfayiGoster() {
    // The name in the caption, the first page of the type of the tests just brought in.
    BaslikYaz();
    {
        QSignalBlocker b(TabControl1Tabs);
        TabControl1Tabs->setCurrentIndex(0);
    }
    NKanal1Display.setText({});
    NDayanimDisplay.setText({});
    NKanal2Display.setText({});
    DeneyTipiYaz();
    TabDegisti();
}

void TKTS812AppForm::FileExit1Execute() {
    close();
}

void TKTS812AppForm::closeEvent(QCloseEvent* e) {
    if (kosu_->calisiyor()) kosu_->NDurClick(); // the press stops before the question and the line
    bool kapat = true;
    if (d_.DosyaDegisti) {
        const auto c = CikmadanOnceSorusu();
        if (c == Dialogs::Cevap::Vazgec) kapat = false;
        // A save that was cancelled or failed keeps the window open rather than losing the tests.
        if (c == Dialogs::Cevap::Evet && !FileSaveItemClick()) kapat = false;
    }
    QString hata;
    if (!CfgDosyaYaz(d_, &hata)) dialogs_.Hata(hata);
    if (!kapat) {
        e->ignore(); // the press stays connected
        return;
    }
    gunluk_->closing();
    // The port closes only once the exit is certain.
    if (port_->isOpen()) {
        port_->close();
        session_->ComMesajYaz();
    }
    e->accept();
}

} // namespace kts::app::ui

namespace kts::app::ui {

void TKTS812AppForm::KararKuraliClick(const QString& kural) {
    // Simple acceptance is the default: the configuration then keeps no line for it.
    d_.CfgKayit.DecisionRule = kural == QLatin1String("simple") ? QString() : kural;
    QString hata;
    if (!CfgDosyaYaz(d_, &hata)) dialogs_.Hata(hata);
    // The page's verdicts follow the rule.
    tablo_.SayfaSutunlariniYaz(d_.Test.Tab);
    DeneyTablosu->izgaraModeli()->yenile();
}

} // namespace kts::app::ui
