#include "tools/starter_command.h"

#include "model/config.h"
#include "model/numbers.h"
#include "refdata/baslangic_malzemeleri.h"
#include "refdata/yapi.h"
#include "tools/tool_output.h"

#include <QDir>
#include <QFileInfo>

namespace kts::tools {

namespace {

constexpr int Ingilizce = 2;

// The message, and exit code 1.
int hata(QIODevice& err, const QString& metin) {
    HataSatiri(err, metin);
    return 1;
}

refdata::YapiRecord ornekYapi(const char* sahibi, const char* adres, const char* pafta, const char* ada,
                              const char* parsel, const char* muteahhit, const char* denetim) {
    refdata::YapiRecord r = refdata::BosYapi();
    r.Sahibi = QString::fromUtf8(sahibi);
    r.Adresi = QString::fromUtf8(adres);
    r.Pafta = QString::fromUtf8(pafta);
    r.Ada = QString::fromUtf8(ada);
    r.Parsel = QString::fromUtf8(parsel);
    r.Muteahhit = QString::fromUtf8(muteahhit);
    r.YapiDenetim = QString::fromUtf8(denetim);
    return r;
}

// Two buildings nobody could take for real ones.
bool ornekYapilariYaz(const QString& yol, QString* neden) {
    refdata::YapiDefteri y;
    const refdata::YapiAcmaSonucu s = y.Ac(yol, nullptr, Ingilizce, true);
    if (s.durum != refdata::YapiAcma::KayitYok) {
        *neden = yol + QStringLiteral(": cannot be started as a building file");
        return false;
    }
    const refdata::YapiRecord ornekler[] = {
        ornekYapi("Örnek Yapı Sahibi", "Örnek Mah. Deney Sok. No: 1 (örnek adres)", "1", "101", "1",
                  "Örnek Müteahhit", "Örnek Yapı Denetim"),
        ornekYapi("Örnek Yapı Sahibi 2", "Örnek Mah. Numune Cad. No: 2 (örnek adres)", "2", "202", "2",
                  "Örnek Müteahhit", "Örnek Yapı Denetim"),
    };
    for (const refdata::YapiRecord& r : ornekler) {
        DosyaHatasi h;
        if (!y.Ekle(r, &h)) {
            *neden = QStringLiteral("cannot write ") + h.metin();
            return false;
        }
    }
    return true;
}

// The company texts: filled as a whole or not at all, so that a laboratory's own name never stands
// beside an example address on a report.
bool ornekFirma(ConfigData& c) {
    if (!c.FirmaAdi1.empty() || !c.FirmaAdi2.empty() || !c.FirmaAdres.empty() || !c.FirmaTelefon.empty() ||
        !c.FirmaWebMail.empty())
        return false;
    c.FirmaAdi1 = QStringLiteral("ÖRNEK LABORATUVARI");
    c.FirmaAdi2 = QStringLiteral("Örnek metin: Firma bilgilerinden değiştirin");
    c.FirmaAdres = QStringLiteral("Örnek Mah. Deney Sok. No: 1 (örnek adres)");
    c.FirmaTelefon = QStringLiteral("Tel: 000 000 00 00 (örnek)");
    c.FirmaWebMail = QStringLiteral("ornek@ornek.example");
    return true;
}

bool ornekYetkililer(ConfigData& c) {
    if (!c.Yetkili1_Unvan.empty() || !c.Yetkili1_Adi.empty() || !c.Yetkili2_Unvan.empty() ||
        !c.Yetkili2_Adi.empty() || !c.Yetkili3_Unvan.empty() || !c.Yetkili3_Adi.empty())
        return false;
    c.Yetkili1_Unvan = QStringLiteral("Deneyi Yapan");
    c.Yetkili1_Adi = QStringLiteral("Örnek Teknisyen");
    c.Yetkili2_Unvan = QStringLiteral("Kontrol Eden");
    c.Yetkili2_Adi = QStringLiteral("Örnek Mühendis");
    c.Yetkili3_Unvan = QStringLiteral("Laboratuvar Müdürü");
    c.Yetkili3_Adi = QStringLiteral("Örnek Müdür");
    return true;
}

// What both commands do first: the starter material file written when the folder has none, and the
// folder's configuration read as it stands (or a new one named there). 0, or the exit code after
// the message.
int klasoruHazirla(const QStringList& a, const char* komut, QIODevice& err, QDir& klasor, Definitions& d) {
    if (a.size() != 1) {
        err.write(QByteArray("kts-tool: ") + komut + " takes the working folder\n");
        return 2;
    }
    klasor = QDir(a[0]);
    if (!klasor.exists()) return hata(err, a[0] + QStringLiteral(": folder not found"));

    const QString mlz = klasor.filePath(QString::fromLatin1(refdata::BaslangicMalzemeDosyasi));
    if (!QFileInfo::exists(mlz)) {
        refdata::MalzemeDosyasi m = refdata::BaslangicMalzemeleri(SistemAyiraclari());
        m.yol = mlz;
        DosyaHatasi h;
        if (!refdata::MalzemeDosyasiYaz(m, &h)) return hata(err, QStringLiteral("cannot write ") + h.metin());
    }

    const QString cfg = klasor.filePath(QStringLiteral("kts812.cfg"));
    if (QFileInfo::exists(cfg)) {
        if (!CfgFileRead(d, cfg))
            return hata(err, cfg + QStringLiteral(": not a configuration; left as it is"));
        d.ayarsayisi = Integer(StrToInt(d.CfgKayit.ayar.str()).value_or(0)); // not a program start
    } else {
        d.CfgFileName = cfg;
    }
    return 0;
}

} // namespace

int StarterMaterialsCommand(const QStringList& a, QIODevice& err) {
    QDir klasor;
    Definitions d;
    if (const int rc = klasoruHazirla(a, "starter-materials", err, klasor, d)) return rc;
    // The configuration names the file only when it names none: a laboratory's own file stays.
    if (!d.CfgKayit.MalzemeDosyaAdi.empty()) return 0;
    d.CfgKayit.MalzemeDosyaAdi = QString::fromLatin1(refdata::BaslangicMalzemeDosyasi);
    QString neden;
    if (!CfgFileWrite(d, &neden)) return hata(err, neden);
    return 0;
}

int StarterFilesCommand(const QStringList& a, QIODevice& err) {
    QDir klasor;
    Definitions d;
    if (const int rc = klasoruHazirla(a, "starter-files", err, klasor, d)) return rc;
    ConfigData& c = d.CfgKayit;
    bool degisti = false;
    if (c.MalzemeDosyaAdi.empty()) {
        c.MalzemeDosyaAdi = QString::fromLatin1(refdata::BaslangicMalzemeDosyasi);
        degisti = true;
    }
    if (c.DatDosyaAdi.empty()) {
        const QString dat = klasor.filePath(QString::fromLatin1(OrnekYapiDosyasi));
        QString neden;
        if (!QFileInfo::exists(dat) && !ornekYapilariYaz(dat, &neden)) return hata(err, neden);
        c.DatDosyaAdi = QString::fromLatin1(OrnekYapiDosyasi);
        degisti = true;
    }
    degisti = ornekFirma(c) || degisti;
    degisti = ornekYetkililer(c) || degisti;
    if (!degisti) return 0;
    QString neden;
    if (!CfgFileWrite(d, &neden)) return hata(err, neden);
    return 0;
}

} // namespace kts::tools
