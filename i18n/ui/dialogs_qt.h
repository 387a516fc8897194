#pragma once
// The program's dialogs on the desktop: questions in the program's own question window, notices in
// its notice window, the Yes/No(/Cancel) questions and plain messages in the platform's message
// boxes, file names from the platform's file dialogs.
#include "platform/dialogs.h"

#include <QPointer>
#include <QString>

class QWidget;

namespace kts::i18n {

class TMesajKutusu;
class TBilgiMesaj;

// The program's "description|pattern|description|pattern" filter as Qt name filters, e.g.
// "KTS dosyası|*.kts|Tüm dosyalar|*.*" -> {"KTS dosyası (*.kts)", "Tüm dosyalar (*.*)"}.
// Patterns separated by ';' become space-separated.
QStringList QtDosyaFiltresi(const QString& filtre);

class DialogsQt : public platform::Dialogs {
public:
    // The question and notice windows are created here, once, as children of `parent`.
    explicit DialogsQt(QWidget* parent);
    // The language of the Yes/No(/Cancel) buttons follows this value (1 Turkish, 2 English); without it
    // the buttons are Turkish.
    void setDilSecenek(const int* dilSecenek) { dil_ = dilSecenek; }
    // The main window, once it exists: the windows become its children (the notice window is
    // centred on it) and the file dialogs open over it.
    void setMainWindow(QWidget* mainWindow);
    ~DialogsQt() override;
    DialogsQt(const DialogsQt&) = delete;
    DialogsQt& operator=(const DialogsQt&) = delete;

    TMesajKutusu* MesajKutusu() const;
    TBilgiMesaj* BilgiMesaj() const;

    int Soru(const QString& satir1, const QString& satir2, const QString& satir3, int onayli,
             const QString& baslik = {}) override;
    Cevap EvetHayirVazgec(const QString& baslik, const QString& metin) override;
    bool EvetHayir(const QString& baslik, const QString& metin) override;
    bool EvetHayirVarsayilanHayir(const QString& baslik, const QString& metin) override;
    void Bilgi(const QString& satir1, const QString& satir2, const QString& satir3,
               const QString& satir4) override;
    void Mesaj(const QString& metin) override;
    void Hata(const QString& metin) override;
    void Uyari(const QString& baslik, const QString& metin) override;
    std::optional<QString> Metin(const QString& baslik, const QString& soru) override;
    QString AcilacakDosya(const QString& baslik, const QString& filtre, const QString& klasor,
                          const QString& varsayilanUzanti) override;
    QString KaydedilecekDosya(const QString& baslik, const QString& filtre, const QString& dosya,
                              const QString& varsayilanUzanti) override;
    QString Klasor(const QString& baslik, const QString& klasor) override;

private:
    int soruDili() const { return dil_ && *dil_ == 2 ? 2 : 1; }

    QPointer<QWidget> parent_;
    const int* dil_ = nullptr;
    QPointer<TMesajKutusu> mesajKutusu_;
    QPointer<TBilgiMesaj> bilgiMesaj_;
};

} // namespace kts::i18n
