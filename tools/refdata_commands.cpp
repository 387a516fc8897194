#include "tools/refdata_commands.h"

#include "model/config.h"
#include "model/numbers.h"
#include "refdata/refdata_json.h"
#include "tools/tool_output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kts::tools {

namespace {

const char Kullanim[] = "usage: kts-tool materials FILE.mlz\n"
                        "       kts-tool buildings FILE.dat\n";

// The texts of these commands are English: one line on stderr.
constexpr int Ingilizce = 2;

// The message, and exit code 1.
int hata(QIODevice& err, const QString& metin) {
    HataSatiri(err, metin);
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
    // The reader does not test the header, so a file of another kind reads as a material file
    // without grades: one with no whole material record is refused.
    if (m.malzemeSayisi() == 0)
        return hata(err, QFileInfo(a[0]).absoluteFilePath() +
                             QStringLiteral(": no whole material record: not a material file"));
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

} // namespace kts::tools
