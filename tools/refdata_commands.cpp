#include "tools/refdata_commands.h"

#include "model/config.h"
#include "model/numbers.h"
#include "refdata/baslangic_malzemeleri.h"
#include "refdata/refdata_json.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kts::tools {

namespace {

const char Kullanim[] = "usage: kts-tool materials FILE.mlz\n"
                        "       kts-tool buildings FILE.dat\n"
                        "       kts-tool starter-materials DIR\n";

// The texts of these commands are English: one line on stderr.
constexpr int Ingilizce = 2;

int hata(QIODevice& err, const QString& metin) {
    QString s = metin;
    s.replace(u'\r', u' ').replace(u'\n', u' ');
    err.write("kts-tool: " + s.simplified().toUtf8() + "\n");
    return 1;
}

int kullanim(QIODevice& err, const char* neden) {
    err.write(QByteArray("kts-tool: ") + neden + "\n");
    err.write(Kullanim);
    return 2;
}

int yazdir(QIODevice& out, QIODevice& err, const QByteArray& json) {
    if (out.write(json) != json.size())
        return hata(err, QStringLiteral("cannot write the output: ") + out.errorString());
    return 0;
}

} // namespace

int MaterialsCommand(const QStringList& a, QIODevice& out, QIODevice& err) {
    if (a.size() != 1) return kullanim(err, "materials takes one file");
    refdata::MalzemeDosyasi m;
    DosyaHatasi h;
    if (refdata::MalzemeDosyasiOku(a[0], Ingilizce, &m, &h) != refdata::MalzemeOkuma::Okundu)
        return hata(err, h.metin());
    return yazdir(out, err, refdata::MalzemeJson(m));
}

int BuildingsCommand(const QStringList& a, QIODevice& out, QIODevice& err) {
    if (a.size() != 1) return kullanim(err, "buildings takes one file");
    QFile f(a[0]);
    if (!f.exists()) return hata(err, QFileInfo(a[0]).absoluteFilePath() + QStringLiteral(": not found"));
    if (!f.open(QIODevice::ReadOnly))
        return hata(err, QFileInfo(a[0]).absoluteFilePath() + QStringLiteral(": ") + f.errorString());
    const QByteArray b = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return hata(err, QFileInfo(a[0]).absoluteFilePath() + QStringLiteral(": ") + f.errorString());
    refdata::YapiDefteri y;
    QString neden;
    if (!y.IcerikOku(a[0], b, Ingilizce, &neden))
        return hata(err, QFileInfo(a[0]).absoluteFilePath() + QStringLiteral(": ") + neden);
    return yazdir(out, err, refdata::YapiJson(y));
}

int StarterMaterialsCommand(const QStringList& a, QIODevice& err) {
    if (a.size() != 1) return kullanim(err, "starter-materials takes the working folder");
    const QDir klasor(a[0]);
    if (!klasor.exists()) return hata(err, a[0] + QStringLiteral(": folder not found"));
    const QString mlz = klasor.filePath(QString::fromLatin1(refdata::BaslangicMalzemeDosyasi));
    if (!QFileInfo::exists(mlz)) {
        refdata::MalzemeDosyasi m = refdata::BaslangicMalzemeleri(SistemAyiraclari());
        m.yol = mlz;
        DosyaHatasi h;
        if (!refdata::MalzemeDosyasiYaz(m, &h)) return hata(err, QStringLiteral("cannot write ") + h.metin());
    }
    // The configuration names the file only when it names none: a laboratory's own file stays.
    Definitions d;
    const QString cfg = klasor.filePath(QStringLiteral("kts812.cfg"));
    if (QFileInfo::exists(cfg)) {
        if (!CfgFileRead(d, nullptr, cfg))
            return hata(err, cfg + QStringLiteral(": not a configuration; left as it is"));
        d.ayarsayisi = Integer(StrToInt(d.CfgKayit.ayar.str()).value_or(0)); // not a program start
    } else {
        d.CfgFileName = cfg;
    }
    if (!d.CfgKayit.MalzemeDosyaAdi.empty()) return 0;
    d.CfgKayit.MalzemeDosyaAdi = QString::fromLatin1(refdata::BaslangicMalzemeDosyasi);
    QString neden;
    if (!CfgFileWrite(d, &neden)) return hata(err, neden);
    return 0;
}

} // namespace kts::tools
