#pragma once
// The signed QR code of a printed certificate.
//
// When a print request carries an issuer, the report is drawn through a `KarekodCanvas`, which hands
// every operation on to the real canvas and keeps what was drawn where: the texts and the area each
// operation covers. When the page is drawn, `KarekodCiz` (called once by the page skeleton) reads the
// certificate's content from the page as it was printed (the header data from the working record,
// each table row's cells from the texts drawn on that row), has the issuer sign and store it, and
// draws the QR code of the signed content in the largest free part of the frame, without moving
// anything the layout placed. A PDF also carries the QR text in its document information.
#include "reports/report_page.h"
#include "sign/content.h"
#include "sign/payload.h"

#include <QDateTime>
#include <QRect>
#include <QString>
#include <QVector>

#include <array>
#include <functional>
#include <optional>

namespace kts::reports {

// Who issues a certificate: gives it its id (report number, date, counter), signs it with the
// laboratory key and keeps it (the archive); a reprint of the same content gets the same certificate.
class SertifikaVeren {
public:
    virtual ~SertifikaVeren() = default;
    // Issues the certificate of `icerik` (id and time empty: the issuer fills them). Nothing, with
    // `hata` in the operator's language, when it cannot be signed.
    virtual std::optional<sign::SignedCertificate> Ver(const sign::CertificateContent& icerik,
                                                       QString* hata) = 0;
};

// Issues certificates with the laboratory key. The id is "<report number>/<yyyyMMdd>/<counter>",
// the date the day of signing (UTC); the counter comes from `sayac` (the archive's next number for
// that prefix); without it 1, or for a correction the number after the one it replaces. `bul` finds an
// earlier certificate of the same content (a reprint gives the same certificate); `sakla` keeps a new one
// (false with a reason refuses the issue).
class AnahtarlaVeren : public SertifikaVeren {
public:
    explicit AnahtarlaVeren(const sign::SigningKey& anahtar) : anahtar_(anahtar) {}
    std::function<int(const QString& onEk)> sayac;
    std::function<QDateTime()> saat;
    std::function<std::optional<sign::SignedCertificate>(const sign::CertificateContent&)> bul;
    std::function<bool(const sign::SignedCertificate&, QString*)> sakla;
    // The id of the certificate a new one corrects (a corrected print); empty for none.
    QString yerineGecen;

    std::optional<sign::SignedCertificate> Ver(const sign::CertificateContent& icerik,
                                               QString* hata) override;
    // The last certificate issued (or found again).
    const std::optional<sign::SignedCertificate>& son() const { return son_; }

private:
    const sign::SigningKey& anahtar_;
    std::optional<sign::SignedCertificate> son_;
};

// The canvas a signed report is drawn through.
class KarekodCanvas : public platform::Canvas {
public:
    // `secim`: the selected tests of pages 1..3 (index 0 unused).
    KarekodCanvas(platform::Canvas& ic, SertifikaVeren& veren, const std::array<std::uint32_t, 4>& secim);

    bool beginPage(const QString& title) override { return c_.beginPage(title); }
    bool endPage() override { return c_.endPage(); }
    QString errorText() const override { return c_.errorText(); }
    void setFont(const QString& family, int pointSize, bool bold) override {
        c_.setFont(family, pointSize, bold);
    }
    void setFontSize(int pointSize) override { c_.setFontSize(pointSize); }
    void setFontBold(bool bold) override { c_.setFontBold(bold); }
    void setFontColor(int windowsColor) override { c_.setFontColor(windowsColor); }
    QString fontFamily() const override { return c_.fontFamily(); }
    int fontSize() const override { return c_.fontSize(); }
    bool fontBold() const override { return c_.fontBold(); }
    int fontColor() const override { return c_.fontColor(); }
    void setPen(int windowsColor, int width) override { c_.setPen(windowsColor, width); }
    int penColor() const override { return c_.penColor(); }
    int penWidth() const override { return c_.penWidth(); }
    void setBrush(int windowsColor, bool solid) override { c_.setBrush(windowsColor, solid); }
    int textWidth(const QString& text) const override { return c_.textWidth(text); }
    int textHeight(const QString& text) const override { return c_.textHeight(text); }
    void text(int x, int y, const QString& text) override;
    void line(int x0, int y0, int x1, int y1) override;
    void polyline(const QList<QPoint>& points) override;
    void rectangle(const QRect& rect) override;
    bool picture(const QRect& target, const QString& fileName) override;
    void setDocumentText(const QByteArray& key, const QByteArray& value) override {
        c_.setDocumentText(key, value);
    }

    struct Yazi {
        QRect kutu;
        QString metin;
        int punto = 0;
    };
    const QVector<Yazi>& yazilar() const { return yazilar_; }
    const QVector<QRect>& doluAlanlar() const { return dolu_; }
    SertifikaVeren& veren() { return veren_; }
    const std::array<std::uint32_t, 4>& secim() const { return secim_; }
    // The certificate issued for the page (after KarekodCiz).
    const std::optional<sign::SignedCertificate>& sertifika() const { return sertifika_; }
    void setSertifika(const sign::SignedCertificate& s) { sertifika_ = s; }

private:
    platform::Canvas& c_;
    SertifikaVeren& veren_;
    std::array<std::uint32_t, 4> secim_{};
    QVector<Yazi> yazilar_;
    QVector<QRect> dolu_;
    std::optional<sign::SignedCertificate> sertifika_;
};

// The certificate's content as the page printed it (id and time left to the issuer).
sign::CertificateContent SayfaIcerigi(const ReportPage& p, const KarekodCanvas& kc);

// The largest free square of the frame for a QR code of `moduller` modules (with its quiet zone of
// four modules a side) and the module size in dots it gets there (the largest from `enBuyukModul`
// down to `enKucukModul`); an empty rectangle when none fits. Coordinates in page dots.
struct KarekodYeri {
    QRect kare; // the symbol with its quiet zone
    int modul = 0;
};
KarekodYeri KarekodYeriBul(const QRect& cerceve, const QVector<QRect>& dolu, int moduller,
                           int enBuyukModul = 10, int enKucukModul = 7);

// The name under which a PDF's document information keeps the QR text.
inline constexpr char KarekodAnahtari[] = "KTS812Certificate";

// Signs the page and draws its QR code: the one call of the page skeleton, after the frame and
// before the page ends. Does nothing on a canvas that is not a KarekodCanvas.
void KarekodCiz(ReportPage& p);

} // namespace kts::reports
