#pragma once
// Qt's own windows (file open and save, print, print preview, the standard buttons) speak the
// program's language: Qt's Turkish catalogue is installed on the application while the program is
// Turkish and removed when it is English (Qt's own texts are English).
#include <QString>

#include <memory>

class QTranslator;

namespace kts::i18n {

class QtCevirileri {
public:
    // `klasor` holds Qt's catalogues; empty means the folder Qt was installed with.
    explicit QtCevirileri(QString klasor = {});
    ~QtCevirileri();
    QtCevirileri(const QtCevirileri&) = delete;
    QtCevirileri& operator=(const QtCevirileri&) = delete;

    // Follows `dil` (1 Turkish, 2 English). False when Turkish is asked and Qt's Turkish catalogue
    // cannot be loaded: Qt's windows then stay English and `hata` says which file was missing.
    bool Uygula(int dil);
    const QString& hata() const { return hata_; }

private:
    QString klasor_;
    std::unique_ptr<QTranslator> turkce_;
    QString hata_;
};

} // namespace kts::i18n
