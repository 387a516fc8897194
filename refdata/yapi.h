#pragma once
// The building file (".dat"): 207-byte YapiRecord records, record 0 a header whose owner is
// "KTS812_V5_Config"; older files are headerless 156-byte EskiRecord records and are converted.
//
// YapiDefteri holds one open file: the slots as the file has them (slot 0 the header, shown as the
// empty owner) and the owner index that the window's two lists are built from. The index costs
// memory in proportion to the records: one entry per distinct owner with its slots in slot order,
// found through a hash of the owner's bytes, then ordered as the owner list sorts (locale order,
// letter case ignored).
//
// Nothing read is dropped: a file above the 5000-record limit or with bytes after its last whole
// record opens read-only; an old file is converted only when it is plausibly one, after a question,
// with a backup copy kept; anything else is refused and left untouched. Every write is a safe save.
#include "model/definitions.h"
#include "model/safe_file.h"
#include "refdata/yapi_records.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace kts::platform {
class Dialogs;
}

namespace kts::refdata {

inline constexpr int YapiKayitSiniri = 5000; // slots, header included
inline constexpr char YapiBasligi[] = "KTS812_V5_Config";

YapiRecord BosYapi();
YapiRecord YapiBaslikKaydi();
// An old record as the conversion takes it: the concrete supplier becomes the contractor.
YapiRecord EskidenYeniye(const EskiRecord& e);

// One entry of the owner list: its text and the slots of its buildings (first slot, then the later
// ones in slot order).
struct SahipGrubu {
    QString Sahibi;
    std::vector<int> slotlar;
};

enum class YapiDosyaTuru { Yeni, Eski, Bos, Yok, Taninmayan };

// What a file's bytes are: a current file (header), a plausible old file (size a multiple of 156 and
// every length byte within its field), empty, or something else.
YapiDosyaTuru YapiDosyaTuruBul(const QByteArray& icerik);

enum class YapiAcma {
    Acildi,       // read (possibly read-only: see saltOkunurNedeni)
    KayitYok,     // empty file, or a file not yet on disk: the header alone
    Donusturuldu, // an old file was converted (yedek names the backup)
    Bulunamadi,
    Okunamadi,        // input/output error (hata)
    Reddedildi,       // not a building file; left untouched (mesaj)
    DonusturmeHatasi, // the conversion could not be written; the old file is untouched (hata)
};

struct YapiAcmaSonucu {
    YapiAcma durum = YapiAcma::Okunamadi;
    QString mesaj;
    DosyaHatasi hata;
    QString yedek;
};

class YapiDefteri {
public:
    YapiDefteri();

    // Opens `yol`. A missing file is Bulunamadi, or with `yoksaBos` an empty new file (written when
    // the first building is added). An old file is converted after `dialogs` asks (answer no: it is
    // shown read-only, unconverted). `dil` is the language of the texts.
    YapiAcmaSonucu Ac(const QString& yol, platform::Dialogs* dialogs, int dil, bool yoksaBos = false);
    // Reads the bytes of a file without any question or write (kts-tool): current and old formats.
    bool IcerikOku(const QString& yol, const QByteArray& icerik, int dil, QString* neden);
    void Temizle();

    const QString& yol() const { return yol_; }
    int DatKayitSayisi() const { return int(YapiKayitlari_.size()); }
    const YapiRecord& kayit(int slot) const { return YapiKayitlari_[std::size_t(slot)]; }
    bool eskiBicim() const { return eski_; }
    const QString& saltOkunurNedeni() const { return saltOkunurNedeni_; }
    bool saltOkunur() const { return !saltOkunurNedeni_.isEmpty(); }

    // The owner index (KayitSirala): the list in its order, and per slot its owner's position.
    void KayitSirala();
    const std::vector<SahipGrubu>& sahipler() const { return sahipler_; }
    int Sira(int slot) const { return sira_[std::size_t(slot)]; }
    // The position of the first owner equal to `sahibi` with letter case ignored, else 0.
    int SahipBul(const QString& sahibi) const;

    // The record commands; each writes the whole file and regroups. On a failed write nothing in
    // memory changes and `hata` names file and cause. Slot 0 is never a target.
    bool Ekle(const YapiRecord& r, DosyaHatasi* hata);
    bool Degistir(int slot, const YapiRecord& r, DosyaHatasi* hata);
    bool Sil(int slot, DosyaHatasi* hata);
    bool dolu() const { return DatKayitSayisi() >= YapiKayitSiniri; }

    // The file's bytes: the header, then slots 1.. .
    QByteArray Icerik() const;

private:
    bool yaz(std::vector<YapiRecord> yeni, DosyaHatasi* hata);

    QString yol_;
    std::vector<YapiRecord> YapiKayitlari_; // slot 0 = header
    YapiRecord baslik_;
    bool eski_ = false;
    QString saltOkunurNedeni_;
    std::vector<SahipGrubu> sahipler_;
    std::vector<int> sira_;
};

// Copies the workbook's building fields after the building window (YapiBilgileriAl): with `sonuc`
// the seven texts go into both working records and the building data count as taken; in every case
// the working record's building fields go into every slot of the workbook and the configuration
// keeps the file's name.
struct YapiMetinleri {
    QString Sahibi, Adresi, Pafta, Ada, Parsel, Muteahhit, YapiDenetim;
};
void YapiBilgileriAktar(Definitions& d, bool sonuc, const YapiMetinleri& m, const QString& dosyaYolu);

} // namespace kts::refdata
