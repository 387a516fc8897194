#pragma once
// Small fixtures for the workbook file tests: records built byte by byte at the offsets of the file
// layouts, and files written from them.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kts::test {

// One record of `boy` zero bytes with setters by byte offset (little-endian).
class KayitBayt {
public:
    explicit KayitBayt(int boy) : b_(boy, '\0') {}

    KayitBayt& u8(int ofs, std::uint8_t v) { return koy(ofs, v); }
    KayitBayt& u16(int ofs, std::uint16_t v) { return koy(ofs, v); }
    KayitBayt& u32(int ofs, std::uint32_t v) { return koy(ofs, v); }
    KayitBayt& i32(int ofs, std::int32_t v) { return koy(ofs, v); }
    KayitBayt& f64(int ofs, double v) { return koy(ofs, v); }
    // A string[n]: the length byte and the Windows-1254 characters.
    KayitBayt& str(int ofs, std::string_view cp1254) {
        b_[ofs] = char(cp1254.size());
        if (!cp1254.empty()) std::memcpy(b_.data() + ofs + 1, cp1254.data(), cp1254.size());
        return *this;
    }
    KayitBayt& ham(int ofs, std::string_view bytes) {
        if (!bytes.empty()) std::memcpy(b_.data() + ofs, bytes.data(), bytes.size());
        return *this;
    }
    // Samples 1..n of a 5000-element array starting at `ofs`: value(k).
    template <typename F> KayitBayt& numuneler(int ofs, int n, F value) {
        for (int k = 1; k <= n; ++k)
            i32(ofs + 4 * (k - 1), std::int32_t(value(k)));
        return *this;
    }
    const QByteArray& bytes() const { return b_; }
    operator const QByteArray&() const { return b_; }

private:
    template <typename T> KayitBayt& koy(int ofs, T v) {
        std::memcpy(b_.data() + ofs, &v, sizeof v);
        return *this;
    }
    QByteArray b_;
};

inline bool dosyaYaz(const QString& yol, const QByteArray& icerik) {
    QFile f(yol);
    return f.open(QIODevice::WriteOnly) && f.write(icerik) == icerik.size();
}

inline QByteArray dosyaOku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Offsets of the current record layout used by the fixtures.
namespace v72 {
constexpr int Boy = 83680;
constexpr int PVersion = 0, KayitDolu = 15, TestTab = 16, TestIndex = 17, NumunePaketNo = 18;
constexpr int Sahibi = 1085, Adresi = 1161, MalzemeAdi = 1872, TestTipi = 3332, NumuneSekli = 3368;
constexpr int AnmaCapiB = 3376, NumuneCapiB = 3384, KutleB = 3392, IlkBoy = 3400, SonBoy = 3408;
constexpr int Akma = 3448, Cekme = 3456, CekmeAkma = 3464, SonIndex = 3560, Kuvvet = 3564, Kanal2 = 23564;
constexpr int Kanal3 = 43564, Kanal4 = 63564, NotSatiri = 83564;
} // namespace v72

// A current-version record: tag, flags, page and slot, type.
inline KayitBayt v72Kayit(int tab, int index, char tip, std::uint8_t dolu = 1,
                          std::string_view etiket = "KTS812 V7.2.11_") {
    KayitBayt r(v72::Boy);
    r.ham(v72::PVersion, etiket).u8(v72::KayitDolu, dolu).u8(v72::TestTab, std::uint8_t(tab));
    r.u8(v72::TestIndex, std::uint8_t(index)).u8(v72::TestTipi, std::uint8_t(tip));
    return r;
}

} // namespace kts::test
