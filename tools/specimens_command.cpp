// kts-tool specimens FILE: the ISO 898-1 specimen table as JSON, read-only.
//   {"file": ..., "records": N, "rows": [{"Nu": ..., "Numune tanımı": ..., ..., "Max.yükte uzama": ...,
//    "Boy_L0": 80 or null}, ...]}
// The rows are the records of the file in file order, each cell under its column heading; Boy_L0 is
// the gauge length read from the description (the text after its first "x") with the decimal
// separator of the environment's locale, or null when that is not a number.
#include "model/numbers.h"
#include "setup/specimen_math.h"
#include "setup/specimen_table.h"
#include "tools/kts_tool.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace kts::tools {

namespace {

QByteArray jsonMetin(const QString& s) {
    QByteArray a = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    return a.mid(1, a.size() - 2);
}

} // namespace

int SpecimensCommand(const QStringList& a, QIODevice& out, QIODevice& err) {
    if (a.size() != 1) {
        err.write("kts-tool: specimens takes one file\n");
        return 2;
    }
    setup::NumuneTablosu t;
    const setup::NumuneOkumaSonucu s = setup::NumuneTablosuOku(a[0], t);
    if (!s.ok()) {
        // The tool speaks English: the reader's Turkish causes are named again here.
        QString neden = s.hata.neden;
        if (s.durum == setup::NumuneOkuma::Bulunamadi) neden = QStringLiteral("not found");
        if (s.durum == setup::NumuneOkuma::BaskaTurDosya) neden = QStringLiteral("not a specimen table");
        err.write("kts-tool: " + (a[0] + QStringLiteral(": ") + neden).toUtf8() + "\n");
        return 1;
    }
    const Ayiraclar ayiraclar = SistemAyiraclari();
    QByteArray j =
        "{\"file\":" + jsonMetin(a[0]) + ",\"records\":" + QByteArray::number(s.kayitSayisi) + ",\"rows\":[";
    for (int r = 0; r < s.kayitSayisi; ++r) {
        const setup::NumuneSatiri& satir = t.satirlar[std::size_t(r)];
        j += r ? ",\n{" : "\n{";
        for (int c = 0; c < setup::NumuneSutunSayisi; ++c)
            j += jsonMetin(setup::NumuneBasligi(c)) + ':' + jsonMetin(satir[std::size_t(c)]) + ',';
        const std::optional<double> l0 = setup::TanimdanIlkBoy(satir[1], ayiraclar);
        j += "\"Boy_L0\":" + (l0 ? QByteArray::number(*l0, 'g', 17) : QByteArray("null")) + '}';
    }
    j += "\n]}\n";
    if (out.write(j) != j.size()) {
        err.write("kts-tool: cannot write the output: " + out.errorString().toUtf8() + "\n");
        return 1;
    }
    return 0;
}

} // namespace kts::tools
