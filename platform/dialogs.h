#pragma once
// Every question, notice and file dialog goes through this interface. The program's windows never
// open one directly: the Qt implementation shows the program's own question and notice windows or
// the platform's file dialogs; tests answer from a script.
#include <QString>
#include <QStringList>
#include <optional>

namespace kts::platform {

class Dialogs {
public:
    virtual ~Dialogs() = default;

    enum class Cevap { Evet, Hayir, Vazgec };  // yes, no, cancel

    // The two-button question window: three lines (any may be empty). `onayli` is the answer taken
    // when the window is closed without a button (0 = EVET, 1 = HAYIR). A non-empty caption replaces
    // the window's caption, which then stays for later questions. Returns 0 for EVET, 1 for HAYIR.
    virtual int Soru(const QString& satir1, const QString& satir2, const QString& satir3, int onayli,
                     const QString& baslik = {}) = 0;
    // A platform question with Yes, No and Cancel (the save question at shut-down and on New).
    virtual Cevap EvetHayirVazgec(const QString& baslik, const QString& metin) = 0;
    // A platform question with Yes and No.
    virtual bool EvetHayir(const QString& baslik, const QString& metin) = 0;
    // A plausibility question with Yes and No whose default (Enter) is No: keeping an implausible
    // value takes a deliberate Yes. Answered like EvetHayir unless a dialog shows it otherwise.
    virtual bool EvetHayirVarsayilanHayir(const QString& baslik, const QString& metin) {
        return EvetHayir(baslik, metin);
    }
    // The four-line notice window.
    virtual void Bilgi(const QString& satir1, const QString& satir2, const QString& satir3,
                       const QString& satir4) = 0;
    // A plain platform message (one text; "\r" or "\n" break lines).
    virtual void Mesaj(const QString& metin) = 0;
    // The error message of a failed file or device operation.
    virtual void Hata(const QString& metin) = 0;
    // A warning with its own caption (a test that cannot start, a stop that could not be sent).
    virtual void Uyari(const QString& baslik, const QString& metin) = 0;
    // One line of text the operator types (a reason): the text, or nothing when cancelled.
    virtual std::optional<QString> Metin(const QString& baslik, const QString& soru) = 0;

    // File dialogs. `filtre` is in the program's "description|pattern|description|pattern" form.
    // Return the chosen path, or an empty text when cancelled.
    virtual QString AcilacakDosya(const QString& baslik, const QString& filtre, const QString& klasor,
                                  const QString& varsayilanUzanti) = 0;
    virtual QString KaydedilecekDosya(const QString& baslik, const QString& filtre, const QString& dosya,
                                      const QString& varsayilanUzanti) = 0;
    // An existing folder (the archive's import), starting in `klasor`.
    virtual QString Klasor(const QString& baslik, const QString& klasor) = 0;
};

} // namespace kts::platform
