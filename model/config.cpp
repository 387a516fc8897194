#include "model/config.h"

#include "model/numbers.h"
#include "model/safe_file.h"

#include <QFile>
#include <QFileInfo>

namespace kts {

namespace {

using S50 = ShortString<50>;
// Lines after the 62 that carry the archive connection, 50 characters each.
constexpr int ArsivSatirlari = ArchiveConnectionMax / 50;
// Lines after those that carry the signing key's file.
constexpr int AnahtarSatirlari = KeyFileMax / 50;
constexpr int IlkAnahtarSatiri = CfgSatirSayisi + ArsivSatirlari;
// The line after the key file's: the decision rule.
constexpr int KuralSatiri = IlkAnahtarSatiri + AnahtarSatirlari;
// The rule written when none is set: no line at all.
bool varsayilanKural(const QString& k) {
    return k.isEmpty() || k == QLatin1String("simple");
}

// The text lines of the file, in order, except the numeric lines 0 and 1 and the ignored 13, 14.
S50* textLine(ConfigData& c, int line) {
    switch (line) {
    case 2: return &c.TestSekme0;
    case 3: return &c.TestSekme1;
    case 4: return &c.TestSekme2;
    case 5: return &c.FirmaAdi1;
    case 6: return &c.FirmaAdi2;
    case 7: return &c.Yetkili1_Unvan;
    case 8: return &c.Yetkili1_Adi;
    case 9: return &c.Yetkili2_Unvan;
    case 10: return &c.Yetkili2_Adi;
    case 11: return &c.Yetkili3_Unvan;
    case 12: return &c.Yetkili3_Adi;
    case 13: return &c.piston;
    case 14: return &c.kanal;
    case 15: return &c.KirilmaOrani;
    case 16: return &c.Kapasite1;
    case 17: return &c.Kapasite2;
    case 18: return &c.ayar;
    case 19: return &c.SecilenTestGrubu;
    case 20: return &c.CommPort;
    case 21: return &c.yedek6;
    case 22: return &c.DatDosyaAdi;
    case 23: return &c.Resim1;
    case 24: return &c.Resim2;
    case 25: return &c.Resim3;
    case 49: return &c.FirmaAdres;
    case 50: return &c.FirmaTelefon;
    case 51: return &c.FirmaWebMail;
    case 52: return &c.DilSecStr;
    case 53: return &c.MalzemeDosyaAdi;
    case 54: return &c.dru_dosya;
    case 55: return &c.CokluGrafik;
    case 56: return &c.BRNNU;
    case 57: return &c.LABKODNU;
    case 58: return &c.YIBFNU;
    case 59: return &c.LABKODNU;
    case 60: return &c.DortgenselDosyaAdi;
    case 61: return &c.ISO8981DosyaAdi;
    default:
        if (line >= 26 && line <= 32) return &c.Katki[line - 26];
        if (line >= 33 && line <= 48) return &c.Beton[line - 33];
        return nullptr;
    }
}

// The number of a decimal line; a line that is empty or not decimal text counts as `otherwise`.
long long numberOf(const S50& s, long long otherwise) {
    return StrToInt(QString::fromLatin1(s.bytes().data(), qsizetype(s.length()))).value_or(otherwise);
}

void setDecimal(S50& s, long long v) { s.setBytes(QByteArray::number(v)); }

void applyLine(Definitions& d, int line, const S50& value) {
    ConfigData& c = d.CfgKayit;
    if (line == 0 || line == 1) {
        const Byte b = Byte(numberOf(value, 0) & 0xFF);
        if (line == 0) c.TestTipi = b > 3 ? 1 : b;
        else c.CommByte = b > 8 ? 0 : b;
        return;
    }
    if (line >= CfgSatirSayisi && line < CfgSatirSayisi + ArsivSatirlari) {
        // The archive connection, continued over its lines.
        if (line == CfgSatirSayisi) d.CfgKayit.ArchiveConnection.clear();
        d.CfgKayit.ArchiveConnection += value.str();
        return;
    }
    if (line >= IlkAnahtarSatiri && line < IlkAnahtarSatiri + AnahtarSatirlari) {
        if (line == IlkAnahtarSatiri) d.CfgKayit.KeyFile.clear();
        d.CfgKayit.KeyFile += value.str();
        return;
    }
    if (line == KuralSatiri) {
        d.CfgKayit.DecisionRule = value.str().trimmed();
        return;
    }
    if (line == 13 || line == 14 || line > 61) return;  // kept in the file only
    S50* field = textLine(c, line);
    *field = value;
    switch (line) {
    case 15:
        if (value.empty() || !StrToInt(value.str()).has_value()) c.KirilmaOrani.setBytes(std::string_view("30"));
        break;
    case 16:
    case 17:
        if (value.empty()) field->setBytes(std::string_view("0"));
        break;
    case 18: {
        if (value.empty()) c.ayar.setBytes(std::string_view("0"));
        long long n = numberOf(c.ayar, 0);
        if (n < 22) ++n;
        d.ayarsayisi = Integer(n);
        break;
    }
    default:
        break;
    }
}

QString fileNamePart(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return cut < 0 ? path : path.mid(cut + 1);
}

} // namespace

CfgOkuma CfgFileRead(Definitions& d, const QString& path) {
    using D = CfgOkuma::Durum;
    d.CfgKayit.TestTipi = 0;
    d.CfgFileName = path.isEmpty() ? QStringLiteral("kts812.cfg") : path;
    QFile f(d.CfgFileName);
    if (!f.exists())
        return {D::Bulunamadi, QString::fromUtf8("               kts812.cfg\r       Dosyası bulunamadı   ")};
    if (!f.open(QIODevice::ReadOnly))
        return {D::Acilamadi, QFileInfo(f).absoluteFilePath() + QStringLiteral(": ") + f.errorString()};
    const QByteArray all = f.readAll();
    d.KayitSayisi = Integer(all.size() / CfgKayitBoyu);
    if (d.KayitSayisi == 0) return {D::Bos, QString::fromUtf8("kts812.cfg\rDosya Boş")};
    for (int line = 0; line < d.KayitSayisi; ++line) {
        const char* rec = all.constData() + qsizetype(line) * CfgKayitBoyu;
        S50 value{};
        const std::size_t len = std::min<std::size_t>(static_cast<unsigned char>(rec[0]), 50);
        value.setBytes(std::string_view(rec + 1, len));
        applyLine(d, line, value);
    }
    d.CfgKayit.MalzemeDosyaAdi = fileNamePart(d.CfgKayit.MalzemeDosyaAdi.str());
    d.MalzemeDosyaAdi = d.CfgKayit.MalzemeDosyaAdi.str();
    return {};
}

bool CfgFileWrite(Definitions& d, QString* error) {
    ConfigData& c = d.CfgKayit;
    // The 62 lines of the program; the archive connection follows only when one is set, the key
    // file after the archive's four lines only when it is set, the decision rule after the key
    // file's four only when it is not the default.
    const QString arsiv = c.ArchiveConnection.left(ArchiveConnectionMax);
    const QString anahtar = c.KeyFile.left(KeyFileMax);
    const QString kural = varsayilanKural(c.DecisionRule) ? QString() : c.DecisionRule.left(50);
    const int satirlar = !kural.isEmpty()     ? KuralSatiri + 1
                         : anahtar.isEmpty() ? CfgSatirSayisi + int((arsiv.size() + 49) / 50)
                                             : IlkAnahtarSatiri + int((anahtar.size() + 49) / 50);
    QByteArray out(qsizetype(satirlar) * CfgKayitBoyu, '\0');
    for (int line = 0; line < satirlar; ++line) {
        S50 value{};
        if (line == 0) setDecimal(value, c.TestTipi);
        else if (line == 1) setDecimal(value, c.CommByte);
        else if (line == 18) setDecimal(value, d.ayarsayisi);
        else if (line == KuralSatiri) value = kural;
        else if (line >= IlkAnahtarSatiri)
            value = anahtar.mid((line - IlkAnahtarSatiri) * 50, 50);
        else if (line >= CfgSatirSayisi) value = arsiv.mid((line - CfgSatirSayisi) * 50, 50);
        else value = *textLine(c, line);
        char* rec = out.data() + qsizetype(line) * CfgKayitBoyu;
        rec[0] = char(value.length());
        std::memcpy(rec + 1, value.Ch, value.length());
    }
    DosyaHatasi hata;
    if (!GuvenliYaz(d.CfgFileName, out, &hata)) {
        if (error) *error = hata.metin();
        return false;
    }
    return true;
}

bool YapilandirmaDosyasi(const QString& path, QString* neden) {
    auto hayir = [&](const QString& n) {
        if (neden) *neden = n;
        return false;
    };
    // The program writes 62 lines and reads any number; a file this much longer is something else.
    constexpr qint64 EnFazlaSatir = 4 * CfgSatirSayisi;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return hayir(f.errorString());
    if (f.size() > EnFazlaSatir * CfgKayitBoyu) return hayir(QStringLiteral("far too long for one"));
    const QByteArray all = f.readAll();
    // The program writes whole lines only (through the safe save): bytes after the last whole line
    // are a file of some other kind, however short.
    if (all.size() % CfgKayitBoyu != 0)
        return hayir(QStringLiteral("%1 bytes are not whole lines of %2").arg(all.size()).arg(CfgKayitBoyu));
    for (qsizetype line = 0; (line + 1) * CfgKayitBoyu <= all.size(); ++line) {
        if (static_cast<unsigned char>(all[line * CfgKayitBoyu]) > 50)
            return hayir(QStringLiteral("line %1 is not a text of at most 50 characters").arg(line));
    }
    return true;
}

CfgOkuma CfgDosyaOku(Definitions& d, const QString& path) {
    CfgOkuma okuma = CfgFileRead(d, path);
    if (!d.CfgKayit.DilSecStr.empty()) {
        const long long dil = numberOf(d.CfgKayit.DilSecStr, 1);
        d.DilSecenek = (dil == 1 || dil == 2) ? Integer(dil) : 1;
    }
    // A missing file or a line that is not a number gives the reader's own default of 30 %.
    d.Cekme_Calisan.Kirilma = Cardinal(std::max<long long>(0, numberOf(d.CfgKayit.KirilmaOrani, 30)));
    return okuma;
}

bool CfgDosyaYaz(Definitions& d, QString* error) {
    setDecimal(d.CfgKayit.KirilmaOrani, d.Cekme_Calisan.Kirilma);
    return CfgFileWrite(d, error);
}

} // namespace kts
