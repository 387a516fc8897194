// The end-of-test window offscreen: proposal, confirmation, refusals, the weld page, a frame close.
#include "platform/scripted_dialogs.h"
#include "setup/ui/cekme_son_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace kts;
using kts::setup::ui::TCekmeSonForm;

namespace {

class CekmeSonFormTest : public ::testing::Test {
protected:
    std::unique_ptr<Definitions> d = std::make_unique<Definitions>();
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TCekmeSonForm> form;

    void SetUp() override {
        d->Cekme_Calisan.TestTipi = TestTipleri::TS708_Demir;
        form = std::make_unique<TCekmeSonForm>(*d, dialogs);
    }
    // Shows the window; `adim` runs while it is open (then the window is left as it is).
    std::optional<double> sor(double oneri, int tab, std::function<void()> adim, double ilkBoy = 0) {
        QTimer::singleShot(0, form.get(), [this, adim] {
            adim();
            if (form->isVisible()) form->reject(); // closed by its frame
        });
        return form->Sor(oneri, tab, ilkBoy);
    }
};

TEST_F(CekmeSonFormTest, ProposesConfirmsAndRefusesWhatIsNoLength) {
    d->DecimalSeparator = u',';
    QStringList gorulen;
    auto r = sor(212.34, 1, [&] {
        EXPECT_EQ(form->LBaslik->text(), QStringLiteral("TEST TAMAMLANDI"));
        EXPECT_EQ(form->LSatir2->text(), QStringLiteral("sonra  \"Tamam\" butonunu tıklayın."));
        EXPECT_TRUE(form->NSonBoy->isVisibleTo(form.get()));
        // The window says the proposal comes from the curve and the bar is to be measured.
        EXPECT_TRUE(form->LOneri->isVisibleTo(form.get()));
        EXPECT_TRUE(form->LOneri->text().contains(QStringLiteral("eğriden")));
        gorulen << form->NSonBoy->text();
        for (const char* yanlis : {"abc", "0", "-3"}) {
            form->NSonBoy->setText(QString::fromLatin1(yanlis));
            form->Button1Click();
            EXPECT_TRUE(form->isVisible()) << yanlis;
            EXPECT_FALSE(form->CekmeSonFormsonuc) << yanlis;
        }
        form->NSonBoy->clear();
        form->Button1Click(); // empty: nothing happens
        EXPECT_TRUE(form->isVisible());
        form->NSonBoy->setText(QStringLiteral("213,5"));
        form->Button1Click();
    });
    EXPECT_EQ(gorulen, QStringList{QStringLiteral("212,340")});
    EXPECT_EQ(dialogs.shown, QStringList(3, QStringLiteral("Mesaj: Geçersiz sayı")));
    ASSERT_TRUE(r.has_value());
    EXPECT_DOUBLE_EQ(*r, 213.5);

    // The next showing, closed by the frame, is no confirmation.
    r = sor(100, 1, [] {});
    EXPECT_FALSE(r.has_value());
    EXPECT_FALSE(form->CekmeSonFormsonuc);
}

// A bar does not get shorter by breaking: a final length below the first length is refused with a
// message naming the field; the first length itself is accepted.
TEST_F(CekmeSonFormTest, AFinalLengthBelowTheFirstIsRefused) {
    bool kaldi = false;
    auto r = sor(
        200, 1,
        [&] {
            form->NSonBoy->setText(QStringLiteral("150"));
            form->Button1Click();
            kaldi = form->isVisible();
            form->NSonBoy->setText(QStringLiteral("200"));
            form->Button1Click();
        },
        200);
    EXPECT_TRUE(kaldi);
    EXPECT_EQ(dialogs.shown, QStringList{QStringLiteral("Mesaj: Son boy: ilk boydan kısa olamaz")});
    ASSERT_TRUE(r.has_value());
    EXPECT_DOUBLE_EQ(*r, 200);
}

TEST_F(CekmeSonFormTest, TheWeldPageOnlyConfirmsInEnglishToo) {
    d->DilSecenek = 2;
    d->Cekme_Calisan.TestTipi = TestTipleri::Hasir_Cekme;
    d->Hasir_Calisan.TestTipi = TestTipleri::Hasir_Kaynak;
    const auto r = sor(5, 2, [&] {
        EXPECT_EQ(form->LBaslik->text(), QStringLiteral("TEST COMPLETED"));
        EXPECT_EQ(form->LSatir2->text(), QStringLiteral("then click the \"OK\" button."));
        EXPECT_FALSE(form->NSonBoy->isVisibleTo(form.get()));
        EXPECT_FALSE(form->LOneri->isVisibleTo(form.get())); // the weld has no length to propose
        form->Button1Click();
    });
    ASSERT_TRUE(r.has_value());
    EXPECT_DOUBLE_EQ(*r, 5);
}

} // namespace
