// Fuzzes the building file (".dat") in its current and its old format: the reader, `kts-tool
// buildings` on the same file, the owner index, a save of what was read, and the opening of the file
// by the window (an old file converted after the question, with its backup).
//
// Input: byte 0 chooses whether the rest is taken as it is (bit 7) or padded with zeros to whole
// records (bit 6: old 156-byte records, else current 207-byte ones), at least 1 + (bits 0..1) of
// them; with bit 5 a current file gets the header record in front. Bit 4 is the answer to the
// conversion question (set: no).
//
// Besides crashes and sanitizer reports it checks:
//  - the tool accepts exactly the files the reader recognises; its JSON is valid, lists one building
//    per slot, and the owner list places every building exactly once, under its own owner;
//  - a current file read whole is saved byte for byte as it was; any file read whole and saved reads
//    back the same;
//  - opening refuses what it does not recognise and leaves it untouched; an old file is converted
//    only on a yes, to what the reader shows, and its backup holds the old bytes.
#include "fuzz/fuzz_files.h"
#include "platform/dialogs.h"
#include "refdata/yapi.h"
#include "tools/refdata_commands.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using kts::fuzz::dosyaOku;
using kts::fuzz::dosyaYaz;

using namespace kts::refdata;

constexpr qsizetype YeniBoy = qsizetype(sizeof(YapiRecord));
constexpr qsizetype EskiBoy = qsizetype(sizeof(EskiRecord));

// Answers the conversion question; every other window is a fault here.
struct Cevaplar : kts::platform::Dialogs {
    int cevap = 0;
    int soruldu = 0;
    int Soru(const QString&, const QString&, const QString&, int, const QString&) override {
        ++soruldu;
        return cevap;
    }
    Cevap EvetHayirVazgec(const QString&, const QString&) override { std::abort(); }
    bool EvetHayir(const QString&, const QString&) override { std::abort(); }
    void Bilgi(const QString&, const QString&, const QString&, const QString&) override { std::abort(); }
    void Mesaj(const QString&) override { std::abort(); }
    void Hata(const QString&) override { std::abort(); }
    void Uyari(const QString&, const QString&) override { std::abort(); }
    QString AcilacakDosya(const QString&, const QString&, const QString&, const QString&) override {
        std::abort();
    }
    QString KaydedilecekDosya(const QString&, const QString&, const QString&, const QString&) override {
        std::abort();
    }
    QString Klasor(const QString&, const QString&) override { std::abort(); }
    std::optional<QString> Metin(const QString&, const QString&) override { std::abort(); }
};

// The tool's output for `yol`, checked against what the reader gives.
void aracDenetle(const QString& yol, bool okundu, const YapiDefteri& y) {
    const auto json = kts::fuzz::aracCiktisi(kts::tools::BuildingsCommand, yol, okundu);
    if (!json) return;
    const QJsonObject& o = *json;
    const QJsonArray yapilar = o.value(QStringLiteral("buildings")).toArray();
    const QJsonArray sahipler = o.value(QStringLiteral("owners")).toArray();
    if (o.value(QStringLiteral("format")).toString() != (y.eskiBicim() ? u"old" : u"current") ||
        yapilar.size() != y.DatKayitSayisi() - 1 || sahipler.size() != qsizetype(y.sahipler().size()))
        std::abort();
    for (int s = 1; s < y.DatKayitSayisi(); ++s)
        if (yapilar[s - 1].toObject().value(QStringLiteral("Sahibi")).toString() != y.kayit(s).Sahibi.str())
            std::abort();
    std::vector<int> kez(std::size_t(yapilar.size()), 0);
    for (const QJsonValue& v : sahipler) {
        const QJsonObject sahip = v.toObject();
        const QString ad = sahip.value(QStringLiteral("Sahibi")).toString();
        for (const QJsonValue& i : sahip.value(QStringLiteral("buildings")).toArray()) {
            const qint64 n = i.toInteger(-1);
            if (n < 0 || n >= yapilar.size()) std::abort();
            ++kez[std::size_t(n)];
            if (yapilar[n].toObject().value(QStringLiteral("Sahibi")).toString() != ad) std::abort();
        }
    }
    for (int k : kez)
        if (k != 1) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir dir;
    if (size < 1) return 0;
    QByteArray b(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    if (!(data[0] & 0x80)) {
        const bool eski = data[0] & 0x40;
        const qsizetype boy = eski ? EskiBoy : YeniBoy;
        const qsizetype kayit = std::max<qsizetype>((b.size() + boy - 1) / boy, 1 + (data[0] & 3));
        b.append(QByteArray(kayit * boy - b.size(), '\0'));
        if (!eski && (data[0] & 0x20)) {
            const YapiRecord baslik = YapiBaslikKaydi();
            b.prepend(reinterpret_cast<const char*>(&baslik), YeniBoy);
        }
    }

    const QString girdi = dir.filePath(QStringLiteral("girdi.dat"));
    const QString kayit = dir.filePath(QStringLiteral("kayit.dat"));
    for (const QString& ad : QDir(dir.path()).entryList(QDir::Files))
        QFile::remove(dir.filePath(ad));
    if (!dosyaYaz(girdi, b)) return 0;

    const YapiDosyaTuru tur = YapiDosyaTuruBul(b);
    YapiDefteri y;
    QString neden;
    const bool okundu = y.IcerikOku(girdi, b, 2, &neden);
    if (okundu != (tur != YapiDosyaTuru::Taninmayan) || (!okundu && neden.isEmpty())) std::abort();
    aracDenetle(girdi, okundu, y);

    // Opening as the window does.
    Cevaplar c;
    c.cevap = (data[0] & 0x10) ? 1 : 0;
    YapiDefteri acilan;
    const YapiAcmaSonucu a = acilan.Ac(girdi, &c, 2);
    if (!okundu) {
        if (a.durum != YapiAcma::Reddedildi || c.soruldu || dosyaOku(girdi) != b) std::abort();
        return 0;
    }
    if (tur == YapiDosyaTuru::Eski && !y.saltOkunur()) {
        if (c.soruldu != 1) std::abort();
        if (c.cevap == 0) {
            if (a.durum != YapiAcma::Donusturuldu || dosyaOku(a.yedek) != b ||
                dosyaOku(girdi) != y.Icerik() || acilan.eskiBicim() || acilan.saltOkunur())
                std::abort();
        } else if (a.durum != YapiAcma::Acildi || !acilan.saltOkunur() || dosyaOku(girdi) != b) {
            std::abort();
        }
    } else {
        if (c.soruldu || dosyaOku(girdi) != b || acilan.saltOkunur() != y.saltOkunur()) std::abort();
    }
    if (acilan.Icerik() != y.Icerik()) std::abort();

    if (acilan.saltOkunur()) {
        // The record commands refuse and the file stays as it was.
        kts::DosyaHatasi h;
        if (acilan.Ekle(BosYapi(), &h) || acilan.Sil(1, &h) || dosyaOku(girdi) != b) std::abort();
    }
    if (y.saltOkunur()) return 0;

    // Load, save, load: a current file keeps its bytes, and what was saved reads back the same.
    const QByteArray icerik = y.Icerik();
    if (tur == YapiDosyaTuru::Yeni && icerik != b) std::abort();
    if (tur == YapiDosyaTuru::Eski && icerik.size() != (b.size() / EskiBoy + 1) * YeniBoy) std::abort();
    if (!dosyaYaz(kayit, icerik)) return 0;
    YapiDefteri geri;
    if (!geri.IcerikOku(kayit, icerik, 2, nullptr) || geri.eskiBicim() || geri.saltOkunur() ||
        geri.Icerik() != icerik || geri.sahipler().size() != y.sahipler().size())
        std::abort();
    return 0;
}
