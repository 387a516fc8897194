#pragma once
// Dialogs for tests: answers come from queues that the test fills, and everything shown is recorded.
// An unexpected question fails loudly instead of blocking a test.
#include "platform/dialogs.h"

#include <QStringList>
#include <deque>
#include <stdexcept>
#include <string>

namespace kts::platform {

class ScriptedDialogs : public Dialogs {
public:
    std::deque<int> soruCevaplari;          // answers of Soru; empty: the preset answer
    std::deque<Cevap> ucluCevaplar;         // answers of EvetHayirVazgec
    std::deque<bool> evetHayirCevaplari;    // answers of EvetHayir
    std::deque<QString> acilacaklar;        // answers of AcilacakDosya ("" = cancel)
    std::deque<QString> kaydedilecekler;    // answers of KaydedilecekDosya ("" = cancel)
    std::deque<QString> klasorler;          // answers of Klasor ("" = cancel)
    std::deque<std::optional<QString>> metinler; // answers of Metin (nothing = cancel)

    QStringList shown;  // one entry per window shown: "kind: line|line|..."
    QString sonBaslik;  // the question window's caption as it stands

    int Soru(const QString& s1, const QString& s2, const QString& s3, int onayli, const QString& baslik) override {
        if (!baslik.isEmpty()) sonBaslik = baslik;
        shown << QStringLiteral("Soru: %1|%2|%3").arg(s1, s2, s3);
        if (soruCevaplari.empty()) return onayli;
        int c = soruCevaplari.front();
        soruCevaplari.pop_front();
        return c;
    }
    Cevap EvetHayirVazgec(const QString& baslik, const QString& metin) override {
        shown << QStringLiteral("EvetHayirVazgec: %1|%2").arg(baslik, metin);
        return take(ucluCevaplar, "EvetHayirVazgec");
    }
    bool EvetHayir(const QString& baslik, const QString& metin) override {
        shown << QStringLiteral("EvetHayir: %1|%2").arg(baslik, metin);
        return take(evetHayirCevaplari, "EvetHayir");
    }
    void Bilgi(const QString& s1, const QString& s2, const QString& s3, const QString& s4) override {
        shown << QStringLiteral("Bilgi: %1|%2|%3|%4").arg(s1, s2, s3, s4);
    }
    void Mesaj(const QString& metin) override { shown << QStringLiteral("Mesaj: ") + metin; }
    void Hata(const QString& metin) override { shown << QStringLiteral("Hata: ") + metin; }
    void Uyari(const QString& baslik, const QString& metin) override {
        shown << QStringLiteral("Uyari: %1|%2").arg(baslik, metin);
    }
    std::optional<QString> Metin(const QString& baslik, const QString& soru) override {
        shown << QStringLiteral("Metin: %1|%2").arg(baslik, soru);
        return take(metinler, "Metin");
    }
    QString AcilacakDosya(const QString& baslik, const QString& filtre, const QString&, const QString&) override {
        shown << QStringLiteral("Ac: %1|%2").arg(baslik, filtre);
        return take(acilacaklar, "AcilacakDosya");
    }
    QString KaydedilecekDosya(const QString& baslik, const QString& filtre, const QString&,
                              const QString&) override {
        shown << QStringLiteral("Kaydet: %1|%2").arg(baslik, filtre);
        return take(kaydedilecekler, "KaydedilecekDosya");
    }
    QString Klasor(const QString& baslik, const QString&) override {
        shown << QStringLiteral("Klasor: ") + baslik;
        return take(klasorler, "Klasor");
    }

private:
    template <typename T>
    static T take(std::deque<T>& q, const char* what) {
        if (q.empty()) throw std::logic_error(std::string("unscripted dialog: ") + what);
        T v = q.front();
        q.pop_front();
        return v;
    }
};

} // namespace kts::platform
