#include "link/command_frames.h"

#include "link/frame_codec.h"
#include "link/receive_decoder.h"
#include "model/numbers.h"
#include "model/test_types.h"
#include "platform/serial_port.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace kts::link {
namespace {

// The floor of a real product as a 32-bit integer. Values beyond the 32-bit range are held at its
// ends instead of wrapping into nonsense (the device would read a negative rate or size).
std::int32_t asagiYuvarla(double v) {
    if (std::isnan(v)) return 0;
    const double f = std::floor(v);
    if (f <= double(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (f >= double(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return std::int32_t(f);
}

bool secilenTip(const Definitions& d, Byte tip) {
    return d.Cekme_Calisan.TestTipi == tip;
}

QString boyut(const Definitions& d, double v) {
    return FormatFloat(QStringLiteral("0.0"), v, Ayiraclar{d.DecimalSeparator, d.ThousandSeparator});
}

// Pads with blanks up to 10 characters.
template <std::size_t N> void bosluklaDoldur(ShortString<N>& s) {
    while (s.Len < N)
        s.Ch[s.Len++] = ' ';
}

// text2 from the specimen sizes, cut to 10 characters after every step.
void boyutMetni(Definitions& d, const KayitData& R) {
    ShortString<10>& t = d.UzakData.text2;
    t = boyut(d, R.AnmaCapiB);
    t = t.str() + QStringLiteral("x");
    if ((d.Malzeme_Calisan.NumuneTip & 1u) == 0 && R.NumuneSekli != 1) {
        t = t.str() + boyut(d, R.NumuneCapiB);
        t = t.str() + QStringLiteral("x");
    }
    t = t.str() + boyut(d, R.IlkBoy);
    t = t.str() + QStringLiteral("mm");
}

platform::WriteResult kisaKomutGonder(Definitions& d, platform::SerialPort& port, Byte komut) {
    if (!port.isOpen()) return {0, platform::WriteError::NotOpen, {}};
    WrBufDoldur(d.WrBuf, KisaKomut(komut));
    return port.write(WrBufMetni(d.WrBuf));
}

void ekle32(std::string& s, std::int32_t v) {
    appendHex32(s, static_cast<std::uint32_t>(v));
}

template <std::size_t N> void ekleMetin(std::string& s, const ShortString<N>& t) {
    // MyCharToHex of characters 1..N: the stored bytes, as a string[N] holds them.
    for (std::size_t i = 0; i < N; ++i)
        appendHex(s, std::uint8_t(t.Ch[i]));
}

} // namespace

QByteArray KisaKomut(Byte komut) {
    const std::string f = buildShortCommand(komut);
    return QByteArray(f.data(), qsizetype(f.size()));
}

void WrBufDoldur(TBufferRecord& wrBuf, const QByteArray& frame) {
    const qsizetype n = qMin<qsizetype>(frame.size(), qsizetype(wrBuf.Buffer.size()) - 1);
    for (qsizetype i = 0; i < n; ++i)
        wrBuf.Buffer[long(i + 1)] = Byte(frame[i]);
    wrBuf.Count = Cardinal(n);
}

QByteArray WrBufMetni(const TBufferRecord& wrBuf) {
    return QByteArray(reinterpret_cast<const char*>(wrBuf.Buffer.data()) + 1, qsizetype(wrBuf.Count));
}

platform::WriteResult DurKomutu(Definitions& d, platform::SerialPort& port) {
    return kisaKomutGonder(d, port, Komutlar::Dur);
}

platform::WriteResult NDaraClick(Definitions& d, platform::SerialPort& port) {
    if (!port.isOpen()) return {0, platform::WriteError::NotOpen, {}};
    ClearComBuf(d.RdBuf);
    return kisaKomutGonder(d, port, Komutlar::Dara);
}

platform::WriteResult PistonCoz(Definitions& d, platform::SerialPort& port) {
    return kisaKomutGonder(d, port, Komutlar::PistonCoz);
}

QString YazmaNedeni(const platform::WriteResult& sonuc, int dil) {
    const bool en = dil == 2;
    QString neden;
    switch (sonuc.error) {
    case platform::WriteError::None:
        return {};
    case platform::WriteError::NotOpen:
        return en ? QStringLiteral("the port is closed") : QStringLiteral("port kapalı");
    case platform::WriteError::Failed:
        neden = en ? QStringLiteral("the port refused the write") : QStringLiteral("port yazmayı reddetti");
        break;
    case platform::WriteError::Incomplete:
        neden = en ? QStringLiteral("only %1 bytes were sent").arg(sonuc.written)
                   : QStringLiteral("yalnızca %1 bayt gönderildi").arg(sonuc.written);
        break;
    }
    return sonuc.text.isEmpty() ? neden : neden + QStringLiteral(": ") + sonuc.text;
}

QString NedeniyleBirlikte(const QString& mesaj, const platform::WriteResult& sonuc, int dil) {
    const QString neden = YazmaNedeni(sonuc, dil);
    return neden.isEmpty() ? mesaj : mesaj + QStringLiteral("\r(") + neden + QStringLiteral(")");
}

void V2_Cekme_Veri_hazirla(Definitions& d, KayitData& R) {
    Uzak& u = d.UzakData;
    if (SomunTesti(d)) {
        u.text1.clear();
        u.text2.clear();
        u.TestTipi = CihazTestKodlari::Somun;
        u.YuklemeHizi = asagiYuvarla(R.YuklemeHizi);
    } else {
        R.Tercih = secilenTip(d, TestTipleri::TS708_IBOB) ? 2 : 3;
        u.TestTipi = CihazTestKodlari::Cekme;
        u.YuklemeHizi = asagiYuvarla(R.YuklemeHizi);
        R.Kanal = 1;
        R.Piston = 1;
        u.text1.setBytes(std::string_view("C.Cekme   "));
        boyutMetni(d, R);
    }
    bosluklaDoldur(u.text2);
    bosluklaDoldur(u.text1);
}

void V2_Hasir_Veri_hazirla(Definitions& d, KayitData& R) {
    Uzak& u = d.UzakData;
    u.TestTipi = CihazTestKodlari::Kaynak;
    R.Kanal = 1;
    R.Piston = 1;
    u.text1.setBytes(std::string_view("H.Kaynak  "));
    u.text2 = boyut(d, R.NumuneCapiB);
    bosluklaDoldur(u.text2);
}

void V2_Bukme_Veri_hazirla(Definitions& d, KayitData& R) {
    Uzak& u = d.UzakData;
    u.TestTipi = CihazTestKodlari::Bukme;
    R.Tercih = 2;
    u.YuklemeHizi = asagiYuvarla(R.YuklemeHizi);
    R.Kanal = 1;
    R.Piston = 1;
    u.text1 = d.DilSecenek == 1 ? QStringLiteral("Bükme     ") : QStringLiteral("Bending   ");
    boyutMetni(d, R);
    bosluklaDoldur(u.text2);
}

QByteArray BaslatmaCercevesiHazirla(Definitions& d, int Tab, int Index) {
    if (Tab < 1 || Tab > SayfaSayisi || Index < 1 || Index > KullanilanSlot) return {};
    KayitData& R = d.KTSKayit[Tab][Index];

    switch (SecilenTur(d).sayfa(Tab).hazirlik) {
    case Hazirlik::Cekme:
        V2_Cekme_Veri_hazirla(d, R);
        break;
    case Hazirlik::Kaynak:
        V2_Hasir_Veri_hazirla(d, R);
        break;
    case Hazirlik::Bukme:
        V2_Bukme_Veri_hazirla(d, R);
        break;
    case Hazirlik::Yok:
        break;
    }

    const Uzak& u = d.UzakData;
    std::string data; // the 48 data bytes as digit pairs
    data.reserve(2 * BaslatmaVeriSayisi);
    appendHex(data, std::uint8_t(Index));
    appendHex(data, std::uint8_t(R.Kanal));
    appendHex(data, std::uint8_t(R.Piston));
    appendHex(data, std::uint8_t(R.Tercih));
    appendHex(data, R.TestStandardi);
    appendHex(data, R.KuvvetBirimi);
    ekle32(data, asagiYuvarla(R.DayanimCarpani * 10000));
    ekle32(data, secilenTip(d, TestTipleri::TS708_IBOB) ? 100000 : asagiYuvarla(R.DayanimBoleni * 100));
    ekle32(data, u.YuklemeHizi);
    appendHex(data, std::uint8_t(R.Kirilma));
    ekleMetin(data, u.text1);
    ekleMetin(data, u.text2);
    ekle32(data, asagiYuvarla(double(u.Params1) * 100));
    ekle32(data, asagiYuvarla(R.YuklemeKuvveti * 100));
    appendHex(data, u.TestTipi);

    std::string f = ":30";
    appendHex(f, Komutlar::Baslat);
    f += data;
    appendHex(f, checksum(std::string_view(f).substr(3)));
    const QByteArray frame(f.data(), qsizetype(f.size()));
    WrBufDoldur(d.WrBuf, frame);
    return frame;
}

platform::WriteResult V2_BaslatmaVerisiGonder(Definitions& d, platform::SerialPort& port, int Tab,
                                              int Index) {
    if (BaslatmaCercevesiHazirla(d, Tab, Index).isEmpty())
        return {0, platform::WriteError::Failed,
                QStringLiteral("page %1, slot %2 is outside the workbook").arg(Tab).arg(Index)};
    ClearComBuf(d.RdBuf);
    return port.write(WrBufMetni(d.WrBuf));
}

} // namespace kts::link
