/*
 * Writes a material file and a building book as JSON text, with the fields in record order. Yazici
 * keeps one flag, ilk_, which is true when the next item opens its container or follows a key and
 * so must not get a comma; every method that emits an item calls ayir first. MalzemeJson and
 * YapiJson open and close their containers in matching pairs and end the text with a newline.
 */
#include "refdata/refdata_json.h"

#include "model/json_text.h"

namespace kts::refdata {

namespace {

// Key order matters (the fields in record order), so the text is written directly rather than
// through QJsonObject, which sorts its keys. Numbers as in `kts-tool dump`: shortest round-trip form,
// null when not finite.
class Yazici {
public:
    explicit Yazici(QByteArray& o) : o_(o) {}
    // The opener itself is separated from a previous sibling, and what follows it is first.
    // Example: ac('{'), alan("a",1), alan("b",2), kapa('}') gives {"a":1,"b":2}.
    void ac(char c) {
        ayir();
        o_ += c;
        ilk_ = true;
    }
    // A closer gets no comma in front. Afterwards ilk_ is false, so the next sibling gets one.
    void kapa(char c) {
        o_ += c;
        ilk_ = false;
    }
    void anahtar(const char* k) {
        ayir();
        metin(QString::fromLatin1(k));
        o_ += ':';
        // Setting ilk_ keeps the value after the colon from getting a comma.
        ilk_ = true;
    }
    void deger(const QString& s) {
        ayir();
        metin(s);
    }
    void deger(double v) {
        ayir();
        JsonGercelYaz(o_, v);
    }
    void tam(long long v) {
        ayir();
        JsonTamYaz(o_, v);
    }
    template <typename T> void alan(const char* k, const T& v) {
        anahtar(k);
        deger(v);
    }

private:
    void ayir() {
        if (!ilk_) o_ += ',';
        ilk_ = false;
    }
    void metin(const QString& s) { JsonMetinYaz(o_, s); }
    QByteArray& o_;
    bool ilk_ = true;
};

} // namespace

QByteArray MalzemeJson(const MalzemeDosyasi& m) {
    QByteArray o;
    Yazici j(o);
    j.ac('{');
    j.anahtar("records");
    // records is the file's whole-record count: it includes the header and any records past those
    // read. grades skips the empty entry 0.
    j.tam(m.dosyadakiKayit);
    j.anahtar("grades");
    j.ac('[');
    for (int i = 1; i < m.DatKayitSayisi(); ++i) {
        const MalzemeRecord& r = m.kayitlar[std::size_t(i)];
        j.ac('{');
        j.alan("MalzemeAdi", r.MalzemeAdi.str());
        j.alan("Akma", r.Akma.str());
        j.alan("Cekme", r.Cekme.str());
        j.alan("Cekme_Akma", r.Cekme_Akma.str());
        j.alan("DakmaKakma", r.DakmaKakma.str());
        j.alan("KopmaUzama", r.KopmaUzama.str());
        j.alan("MaxYukteUzama", r.MaxYukteUzama.str());
        j.anahtar("NumuneTip");
        j.tam(r.NumuneTip);
        j.alan("SertlikSinifi", r.SertlikSinifi.str());
        j.alan("Kutle", r.Kutle.str());
        j.alan("CeneUzunlugu", r.CeneUzunlugu);
        j.anahtar("Cap");
        j.ac('[');
        for (const CapKutleBoy& c : r.Cap) {
            j.ac('{');
            j.alan("Boyut1", c.Boyut1);
            j.alan("Boyut2", c.Boyut2);
            j.alan("Kut", c.Kut);
            j.alan("Boy", c.Boy);
            j.kapa('}');
        }
        j.kapa(']');
        j.kapa('}');
    }
    j.kapa(']');
    j.kapa('}');
    o += '\n';
    return o;
}

QByteArray YapiJson(const YapiDefteri& y) {
    QByteArray o;
    Yazici j(o);
    j.ac('{');
    j.alan("format", y.eskiBicim() ? QStringLiteral("old") : QStringLiteral("current"));
    j.anahtar("buildings");
    j.ac('[');
    for (int s = 1; s < y.DatKayitSayisi(); ++s) {
        const YapiRecord& r = y.kayit(s);
        j.ac('{');
        j.alan("Sahibi", r.Sahibi.str());
        j.alan("Adresi", r.Adresi.str());
        j.alan("Pafta", r.Pafta.str());
        j.alan("Ada", r.Ada.str());
        j.alan("Parsel", r.Parsel.str());
        j.alan("Muteahhit", r.Muteahhit.str());
        j.alan("YapiDenetim", r.YapiDenetim.str());
        j.kapa('}');
    }
    j.kapa(']');
    j.anahtar("owners");
    j.ac('[');
    for (const SahipGrubu& g : y.sahipler()) {
        j.ac('{');
        j.alan("Sahibi", g.Sahibi);
        j.anahtar("buildings");
        j.ac('[');
        for (const int s : g.slotlar)
            if (s > 0) j.tam(s - 1);
        j.kapa(']');
        j.kapa('}');
    }
    j.kapa(']');
    j.kapa('}');
    o += '\n';
    return o;
}

} // namespace kts::refdata
