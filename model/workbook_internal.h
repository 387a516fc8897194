#pragma once
// Helpers shared by the workbook readers (not part of the public interface).
#include "model/workbook.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <cstdint>
#include <cstring>

namespace kts::detail {

// Little-endian fields of one record, by byte offset. The caller guarantees the record is whole.
struct KayitBaytlari {
    const std::uint8_t* p;

    std::uint8_t u8(int ofs) const { return p[ofs]; }
    template <typename T> T al(int ofs) const {
        T v;
        std::memcpy(&v, p + ofs, sizeof v);
        return v;
    }
    std::uint16_t u16(int ofs) const { return al<std::uint16_t>(ofs); }
    std::uint32_t u32(int ofs) const { return al<std::uint32_t>(ofs); }
    std::int32_t i32(int ofs) const { return al<std::int32_t>(ofs); }
    double f64(int ofs) const { return al<double>(ofs); }
    // A string[n] at `ofs`: the characters it holds, never more than n.
    std::string_view str(int ofs, int n) const {
        const int len = p[ofs] <= n ? p[ofs] : n;
        return std::string_view(reinterpret_cast<const char*>(p + ofs + 1), std::size_t(len));
    }
};

constexpr int TestTabOfseti = 16; // the same in every version
constexpr int TestIndexOfseti = 17;

// A page and slot a record may be read into: pages 1..3, slots 1..31.
inline bool SlotGecerli(int sayfa, int slot) {
    return sayfa >= 1 && sayfa <= SayfaSayisi && slot >= 1 && slot <= SlotSayisi;
}

// Offset of NotSatiri in a record of the version.
int NotSatiriOfseti(int kod);
// NotSatiri of every whole record in file order, up to the last non-empty line.
QStringList NotSatirlari(const QByteArray& icerik, int kayitBoyu, int ofs);
// The slots the file's records go to (page and slot valid), in file order, each once.
QList<SlotAdresi> DolanSlotlar(const QByteArray& icerik, int kayitBoyu);

// Tag normalisation of the 7.1 and 7.2 readers on OkunanVersion ("55" / "AA" / unchanged).
void EtiketNormallestir(Definitions& d);
// The shape-code mapping of files whose tag normalised to "55".
void NumuneSekliEsle(KayitData& r);
bool EskiSekilKodlari(const Definitions& d);
// The working records while a reader runs. A reader copies whole slots into them record after
// record and only the last copy survives, so a copy is only noted and made once, at the end (or
// before the slot it refers to is overwritten by a later record of the file).
class CalisanKayitlari {
public:
    explicit CalisanKayitlari(Definitions& d) : cekme_{&d.Cekme_Calisan}, hasir_{&d.Hasir_Calisan} {}
    CalisanKayitlari(const CalisanKayitlari&) = delete;
    CalisanKayitlari& operator=(const CalisanKayitlari&) = delete;
    ~CalisanKayitlari() { bitir(); }

    void cekmeKopyala(const KayitData& s) { cekme_.kopyala(s); }
    void hasirKopyala(const KayitData& s) { hasir_.kopyala(s); }
    void cekmeTipi(Byte t) { cekme_.tip(t); }
    void hasirTipi(Byte t) { hasir_.tip(t); }
    // Call before slot `s` receives another record.
    void slotDegisecek(const KayitData& s) {
        if (cekme_.kaynak == &s) cekme_.yaz();
        if (hasir_.kaynak == &s) hasir_.yaz();
    }
    void bitir() {
        cekme_.yaz();
        hasir_.yaz();
    }

private:
    struct Bekleyen {
        KayitData* hedef;
        const KayitData* kaynak = nullptr;
        int tipDegeri = -1; // a TestTipi set after the copy
        void kopyala(const KayitData& s) {
            kaynak = &s;
            tipDegeri = -1;
        }
        void tip(Byte t) {
            if (kaynak)
                tipDegeri = t;
            else
                hedef->TestTipi = t;
        }
        void yaz() {
            if (!kaynak) return;
            std::memcpy(static_cast<void*>(hedef), kaynak, sizeof(KayitData));
            if (tipDegeri >= 0) hedef->TestTipi = Byte(tipDegeri);
            kaynak = nullptr;
            tipDegeri = -1;
        }
    };
    Bekleyen cekme_, hasir_;
};

// Working records of the 7.1 (`v72` false) and 7.2 readers from the slot just read.
void CalisanKayitlariV7x(Definitions& d, CalisanKayitlari& c, const KayitData& s, bool v72);

} // namespace kts::detail
