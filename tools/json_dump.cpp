/*
 * Serialises a workbook's records to JSON text by hand with a small chained writer, so fields come
 * out in the record's declared order. The Json class keeps one flag saying whether the next value
 * is the first in its container and so needs no leading comma. alanlar walks one record's fields
 * through the writer, and numuneler writes one sample channel. KayitJson appends a single record's
 * fields to a caller's buffer, while WorkbookJson builds the whole dump for the slots an opening
 * result lists, with their samples, the file's notes and a few definition flags, and ends it with
 * a newline.
 */
#include "tools/json_dump.h"

#include "model/json_text.h"

namespace kts::tools {

namespace {

// A small streaming writer instead of QJsonDocument: QJsonObject sorts its keys, and the dump keeps
// the record's field order; 5000-sample arrays are also written without building a tree first.
class Json {
public:
    // The writer appends to the caller's buffer and never clears it; it holds a reference, so the
    // buffer must outlive the writer.
    explicit Json(QByteArray& out) : o_(out) {}

    // Opening writes a separator if one is needed, then '{', and marks the next member as first so
    // it gets no comma.
    Json& ac() { return ayir().yaz('{', true); }
    // Closing sets the flag to false, so whatever follows the container at the same level is
    // preceded by a comma.
    Json& kapa() {
        o_ += '}';
        ilk_ = false;
        return *this;
    }
    Json& diziAc() { return ayir().yaz('[', true); }
    Json& diziKapa() {
        o_ += ']';
        ilk_ = false;
        return *this;
    }
    // A key inside an object; the value follows without a separator.
    Json& ad(const char* k) {
        ayir();
        metinYaz(QString::fromLatin1(k));
        o_ += ':';
        // The flag is set back to true so the value written after the colon gets no comma of its
        // own.
        ilk_ = true;
        return *this;
    }
    Json& metin(const QString& s) {
        ayir();
        metinYaz(s);
        return *this;
    }
    Json& tam(long long v) {
        ayir();
        JsonTamYaz(o_, v);
        return *this;
    }
    Json& gercel(double v) {
        ayir();
        JsonGercelYaz(o_, v);
        return *this;
    }
    Json& mantik(bool v) {
        ayir();
        o_ += v ? "true" : "false";
        return *this;
    }
    // Writes key and value in one call for fixed-size strings, using their str() text.
    template <std::size_t N> Json& str(const char* k, const ShortString<N>& s) {
        return ad(k).metin(s.str());
    }
    Json& num(const char* k, long long v) { return ad(k).tam(v); }
    Json& dbl(const char* k, double v) { return ad(k).gercel(v); }

private:
    // Writes ',' unless this is the first element. For example, after ac() a num gives {"a":1, and
    // a second num adds ,"b":2.
    Json& ayir() {
        if (!ilk_) o_ += ',';
        ilk_ = false;
        return *this;
    }
    Json& yaz(char c, bool ilk) {
        o_ += c;
        ilk_ = ilk;
        return *this;
    }
    void metinYaz(const QString& s) { JsonMetinYaz(o_, s); }

    QByteArray& o_;
    // True at the start, so a writer on a non-empty buffer adds no leading comma either.
    bool ilk_ = true;
};

// Writes four dimension fields as one object; used both for the record's own size and for each
// entry of the material's Cap list.
void boyut(Json& j, const CapKutleBoy& b) {
    j.ac().dbl("Boyut1", b.Boyut1).dbl("Boyut2", b.Boyut2).dbl("Kut", b.Kut).dbl("Boy", b.Boy).kapa();
}

void alanlar(Json& j, const KayitData& r) {
    j.ac();
    // PVersion is a raw byte array rather than a fixed string, so it is decoded from code page
    // 1254 over its full size.
    j.ad("PVersion").metin(fromCp1254(reinterpret_cast<const char*>(r.PVersion.data()), r.PVersion.size()));
    j.num("KayitDolu", r.KayitDolu).num("TestTab", r.TestTab).num("TestIndex", r.TestIndex);
    j.str("NumunePaketNo", r.NumunePaketNo)
        .num("PresKapasite", r.PresKapasite)
        .str("TestSekmeAdi", r.TestSekmeAdi);
    j.num("CSeriNo", r.CSeriNo).str("CTarih", r.CTarih).str("CZaman", r.CZaman);
    j.str("RaporNumarasi", r.RaporNumarasi)
        .str("RaporTarihi", r.RaporTarihi)
        .str("TSE_Standardi", r.TSE_Standardi);
    j.str("FirmaAdi1", r.FirmaAdi1).str("FirmaAdi2", r.FirmaAdi2).str("FirmaAdres", r.FirmaAdres);
    j.str("FirmaTelefon", r.FirmaTelefon).str("FirmaWebMail", r.FirmaWebMail);
    j.str("Y1_Unvan", r.Y1_Unvan).str("Y1_Adi", r.Y1_Adi).str("Y2_Unvan", r.Y2_Unvan).str("Y2_Adi", r.Y2_Adi);
    j.str("Y3_Unvan", r.Y3_Unvan).str("Y3_Adi", r.Y3_Adi);
    j.str("TestSayfa1", r.TestSayfa1).str("TestSayfa2", r.TestSayfa2).str("TestSayfa3", r.TestSayfa3);
    j.str("Sahibi", r.Sahibi).str("Adresi", r.Adresi).str("Muteahhit", r.Muteahhit).str("Pafta", r.Pafta);
    j.str("Ada", r.Ada).str("Parsel", r.Parsel).str("DenetimFirmasi", r.DenetimFirmasi);
    j.str("KullanimYeri", r.KullanimYeri)
        .str("YIBF_NU", r.YIBF_NU)
        .str("BRN_1", r.BRN_1)
        .str("BRN_2", r.BRN_2);
    j.str("LABKOD_1", r.LABKOD_1).str("LABKOD_2", r.LABKOD_2);
    j.str("Malzeme_KopmaUzama", r.Malzeme_KopmaUzama).str("Malzeme_MaxYukteUzama", r.Malzeme_MaxYukteUzama);
    j.str("Malzeme_KutleMin", r.Malzeme_KutleMin).str("Malzeme_yedek2", r.Malzeme_yedek2);
    j.str("Malzeme_yedek3", r.Malzeme_yedek3).str("Malzeme_CeneUzunlugu", r.Malzeme_CeneUzunlugu);
    j.ad("Malzeme_Boyut");
    boyut(j, r.Malzeme_Boyut);

    const MalzemeRecord& m = r.Mlz;
    // The material record is a nested object with its Cap entries as an array; the closing kapa
    // leaves the writer ready to put a comma before the record's next field.
    j.ad("Mlz").ac();
    j.str("MalzemeAdi", m.MalzemeAdi)
        .str("Akma", m.Akma)
        .str("Cekme", m.Cekme)
        .str("Cekme_Akma", m.Cekme_Akma);
    j.str("DakmaKakma", m.DakmaKakma).str("KopmaUzama", m.KopmaUzama).str("MaxYukteUzama", m.MaxYukteUzama);
    j.num("NumuneTip", m.NumuneTip).str("SertlikSinifi", m.SertlikSinifi).str("Kutle", m.Kutle);
    j.dbl("CeneUzunlugu", m.CeneUzunlugu);
    j.ad("Cap").diziAc();
    for (const CapKutleBoy& c : m.Cap)
        boyut(j, c);
    j.diziKapa();
    j.kapa();

    j.num("Piston", r.Piston).num("Kanal", r.Kanal).num("Kirilma", r.Kirilma).num("Tercih", r.Tercih);
    j.str("DeneyTarihi", r.DeneyTarihi).str("AlinmaTarihi", r.AlinmaTarihi).num("Yasi", r.Yasi);
    j.num("TestTipi", r.TestTipi).num("TestStandardi", r.TestStandardi).num("KuvvetBirimi", r.KuvvetBirimi);
    j.dbl("YuklemeHizi", r.YuklemeHizi).dbl("YuklemeKuvveti", r.YuklemeKuvveti);
    j.dbl("DayanimCarpani", r.DayanimCarpani).dbl("DayanimBoleni", r.DayanimBoleni);
    j.num("NumuneSekli", r.NumuneSekli).num("TechizatTipi", r.TechizatTipi);
    j.num("SilindirBoyutlari", r.SilindirBoyutlari);
    j.dbl("AnmaCapiB", r.AnmaCapiB).dbl("NumuneCapiB", r.NumuneCapiB).dbl("KutleB", r.KutleB);
    j.dbl("IlkBoy", r.IlkBoy).dbl("SonBoy", r.SonBoy);
    j.dbl("AnmaCapiE", r.AnmaCapiE).dbl("NumuneCapiE", r.NumuneCapiE).dbl("KutleE", r.KutleE);
    j.dbl("KopmaUzamasi", r.KopmaUzamasi)
        .dbl("Akma", r.Akma)
        .dbl("Cekme", r.Cekme)
        .dbl("CekmeAkma", r.CekmeAkma);
    j.dbl("DAkmaKakma", r.DAkmaKakma)
        .dbl("MaxYukUzama", r.MaxYukUzama)
        .dbl("KaynakDayanimi", r.KaynakDayanimi);
    j.dbl("Boyut12", r.Boyut12).dbl("Katsayi", r.Katsayi).dbl("KesitB", r.KesitB);
    j.dbl("YuklemeKuvveti2", r.YuklemeKuvveti2).dbl("Yogunluk", r.Yogunluk).dbl("Sicaklik", r.Sicaklik);
    j.num("Testsuresi", r.Testsuresi).num("KKuvveti", r.KKuvveti).dbl("Dayanim", r.Dayanim);
    j.num("SonIndex", r.SonIndex).str("NotSatiri", r.NotSatiri);
    j.kapa();
}

// The loop reads elements 1 through n, so n of zero or below gives an empty array.
void numuneler(Json& j, const char* ad, const Array1<Integer, NumuneSayisi>& a, int n) {
    j.ad(ad).diziAc();
    for (int k = 1; k <= n; ++k)
        j.tam(a[k]);
    j.diziKapa();
}

} // namespace

// Nothing is written before or after the object: no newline, and no comma even if out already
// holds text.
void KayitJson(QByteArray& out, const KayitData& r) {
    Json j(out);
    alanlar(j, r);
}

// Only the slots listed in the opening result are written, in that order, each with its page and
// slot beside its fields.
QByteArray WorkbookJson(const Definitions& d, const AcmaSonucu& acilis) {
    QByteArray out;
    Json j(out);
    j.ac().num("code", acilis.kod);
    j.ad("records").diziAc();
    for (const SlotAdresi& a : acilis.slotlar) {
        const KayitData& r = d.KTSKayit[a.sayfa][a.slot];
        j.ac().num("page", a.sayfa).num("slot", a.slot);
        j.ad("fields");
        alanlar(j, r);
        // SonIndex is capped at NumuneSayisi so a larger stored count cannot read past the sample
        // arrays; a SonIndex of 0 writes four empty arrays.
        const int n = std::min<int>(r.SonIndex, NumuneSayisi);
        // All four channels use the same count n.
        j.ad("samples").ac();
        numuneler(j, "Kuvvet", r.Kuvvet, n);
        numuneler(j, "Kanal2", r.Kanal2, n);
        numuneler(j, "Kanal3", r.Kanal3, n);
        numuneler(j, "Kanal4", r.Kanal4, n);
        j.kapa();
        j.kapa();
    }
    j.diziKapa();
    // Every note line of the file in file order, those of records without a test included.
    j.ad("notes").diziAc();
    for (const QString& n : acilis.notlar)
        j.metin(n);
    j.diziKapa();
    // Only the TestTipi of each of the two working records is dumped.
    j.ad("Cekme_Calisan").ac().num("TestTipi", d.Cekme_Calisan.TestTipi).kapa();
    j.ad("Hasir_Calisan").ac().num("TestTipi", d.Hasir_Calisan.TestTipi).kapa();
    j.ad("YapiBilgisiAlindi").mantik(d.YapiBilgisiAlindi);
    j.ad("NumuneBilgisiAlindi").mantik(d.NumuneBilgisiAlindi);
    j.ad("MalzemeBilgisiAlindi").mantik(d.MalzemeBilgisiAlindi);
    j.ad("Dosya_CekmeKirilma").mantik(d.Dosya_CekmeKirilma);
    j.ad("Dosya_KaynakKirilma").mantik(d.Dosya_KaynakKirilma);
    j.kapa();
    // The newline ends the whole dump and comes after the top-level object is closed.
    out += '\n';
    return out;
}

} // namespace kts::tools
