// The print preview shows every sheet as it prints: the example's tests printed to a PDF file
// and shown in Qt's preview dialog, each preview sheet compared with the printed one by where
// it has ink.
#include "platform/fenster/ModalLaeufer.h"
#include "platform/fenster/UiServices.h"
#include "records/Datenbank.h"
#include "records/Versuch.h"
#include "records/ZelvoDoc.h"
#include "shell/ansicht/Form1View.h"
#include "shell/ansicht/TestListe.h"
#include "shell/start/ZelvoWinApp.h"
#include "tests/shell/test_form1view_hilfe.h"

#include <QDialog>
#include <QDir>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace
{
constexpr double kDpi = 50.8; // sheets compared at two pixels per millimetre

// Message boxes scripted; the preview is Qt's own dialog on the program's printer.
struct SVorschauUi : CScriptUiServices {
    CQtUiServices qt;
    void Seitenansicht(QWidget* pOwner, QPrinter& drucker, const std::function<void(QPrinter*)>& zeichne) override
    {
        ++m_nSeitenansichten;
        qt.Seitenansicht(pOwner, drucker, zeichne);
    }
};

// Every sheet of the preview by itself, drawn from its page in the preview's scene onto a
// white picture of the given size.
std::vector<QImage> VorschauBlaetter(QPrintPreviewWidget& vorschau, QSize groesse)
{
    std::vector<QImage> bilder;
    auto* pView = vorschau.findChild<QGraphicsView*>();
    if (!pView || !pView->scene())
        return bilder;
    QList<QGraphicsItem*> seiten = pView->scene()->items();
    std::sort(seiten.begin(), seiten.end(), [](QGraphicsItem* a, QGraphicsItem* b) {
        return a->sceneBoundingRect().top() < b->sceneBoundingRect().top();
    });
    for (QGraphicsItem* pSeite : seiten) {
        // the page's box holds its shadow around the paper, equally on every side
        const QRectF b = pSeite->boundingRect();
        const QRectF papier(0, 0, b.width() + 2 * b.x(), b.height() + 2 * b.y());
        QImage bild(groesse, QImage::Format_RGB32);
        bild.fill(Qt::white);
        QPainter p(&bild);
        pView->scene()->render(&p, QRectF(QPointF(), QSizeF(groesse)), pSeite->mapRectToScene(papier),
                               Qt::IgnoreAspectRatio);
        p.end();
        bilder.push_back(bild);
    }
    return bilder;
}

// The sheets of a PDF file as pictures (pdftoppm); empty when that fails.
std::vector<QImage> PdfBlaetter(const QString& pdf)
{
    std::vector<QImage> bilder;
    QTemporaryDir ordner;
    if (QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-png"), pdf,
                           ordner.path() + QStringLiteral("/s")}) != 0)
        return bilder;
    // named s-01.png ... with equal widths, so the names sort as the sheets
    const QStringList namen = QDir(ordner.path()).entryList({QStringLiteral("s-*.png")}, QDir::Files, QDir::Name);
    for (const QString& n : namen)
        bilder.push_back(QImage(ordner.path() + "/" + n).convertToFormat(QImage::Format_RGB32));
    return bilder;
}

// Pixels darker than the given grey inside the rectangle (clipped to the picture).
int Tinte(const QImage& bild, const QRect& r, int nGrau)
{
    const QRect k = r.intersected(bild.rect());
    int n = 0;
    for (int y = k.top(); y <= k.bottom(); ++y) {
        const QRgb* z = reinterpret_cast<const QRgb*>(bild.constScanLine(y));
        for (int x = k.left(); x <= k.right(); ++x)
            n += qGray(z[x]) < nGrau ? 1 : 0;
    }
    return n;
}

// The 5 mm squares that hold ink on one sheet where the other has none ("x,y" in mm of their
// corner), or "" when both sheets carry the same. The two renderers place a line up to a pixel
// apart and the preview smooths a hairline to light grey where the PDF renderer draws it black,
// so the other sheet is searched a little around the square and for any grey.
std::string Unterschiede(const QImage& vorschau, const QImage& druck)
{
    const int nZelle = 10, nRand = 2;
    std::string r;
    int n = 0;
    for (int y = 0; y < druck.height(); y += nZelle)
        for (int x = 0; x < druck.width(); x += nZelle) {
            const QRect q(x, y, nZelle, nZelle), umher = q.adjusted(-nRand, -nRand, nRand, nRand);
            const bool bNurDruck = Tinte(druck, q, 160) >= 4 && Tinte(vorschau, umher, 245) == 0;
            const bool bNurVorschau = Tinte(vorschau, q, 160) >= 4 && Tinte(druck, umher, 245) == 0;
            if ((bNurDruck || bNurVorschau) && ++n <= 8)
                r += " " + std::to_string(x / 2) + "," + std::to_string(y / 2) +
                     (bNurDruck ? " only printed" : " only previewed");
        }
    if (n > 8)
        r += " ... (" + std::to_string(n) + " squares)";
    return r;
}

class VorschauTest : public ::testing::Test
{
protected:
    QTemporaryDir ordner;
    std::unique_ptr<CZelvoWinApp> app;
    CScriptUiScope ui;
    SVorschauUi vorschauUi;
    CZelvoDoc doc;
    std::unique_ptr<CForm1View> view;
    QString pdf;

    void SetUp() override
    {
        app = std::make_unique<CZelvoWinApp>();
        app->m_einstellungen.m_strDatenpfad = ordner.path().toStdString();
        pdf = ordner.path() + QStringLiteral("/druck.pdf");
        QPrinter& d = app->Drucker();
        d.setOutputFormat(QPrinter::PdfFormat);
        d.setOutputFileName(pdf);
        d.setPageSize(QPageSize(QPageSize::A4));
        ASSERT_TRUE(LadeDatenbank(doc.m_aVersuche, ZELVO_SOURCE_DIR "/data"));
        view = std::make_unique<CForm1View>(&doc);
        view->resize(1200, 700);
        ASSERT_TRUE(view->Create());
        SetzeUi(&vorschauUi);
    }
    void TearDown() override
    {
        SetzeUi(&*ui);
        view.reset();
        for (CVersuch* p : doc.m_aVersuche)
            delete p;
        doc.m_aVersuche.clear();
        app.reset();
    }
    void Waehle(int nVon, int nBis)
    {
        view->GetListe()->clearSelection();
        for (int z = nVon; z <= nBis; ++z)
            view->GetListe()->SetAuswahl(z, true);
        view->GetListe()->SetFokusZeile(nVon);
        mvtest::WarteBis([this] { return view->m_nAuswahlTimer == 0; }, 5000);
    }
    // The selection printed to the PDF file and previewed; the sheets of both.
    void DruckUndVorschau(std::vector<QImage>& druck, std::vector<QImage>& vorschau)
    {
        view->OnFilePrintDirect();
        druck = PdfBlaetter(pdf);
        ASSERT_FALSE(druck.empty());
        CTestModalLaeufer laeufer;
        laeufer.Antworte([&](QDialog& d) {
            auto* pVorschau = d.findChild<QPrintPreviewWidget*>();
            pVorschau->updatePreview();
            vorschau = VorschauBlaetter(*pVorschau, druck[0].size());
            return IDCANCEL;
        });
        view->OnFilePrintPreview();
        ASSERT_EQ(laeufer.m_aLaeufe.size(), 1u);
    }
};
} // namespace

TEST_F(VorschauTest, JedesBlattWieGedruckt)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm missing";
    ASSERT_EQ(view->GetAnzahlZeilen(), 12);
    struct SFall {
        const char* name;
        int nVon, nBis;
        size_t nBlaetter;
    };
    // all twelve tests, and a test of two sheets alone
    for (const SFall& f : {SFall{"all", 0, 11, 21}, SFall{"one", 1, 1, 2}}) {
        SCOPED_TRACE(f.name);
        Waehle(f.nVon, f.nBis);
        std::vector<QImage> druck, vorschau;
        DruckUndVorschau(druck, vorschau);
        EXPECT_EQ(druck.size(), f.nBlaetter);
        ASSERT_EQ(vorschau.size(), druck.size());
        if (const char* bilder = std::getenv("ZELVO_BILDER")) {
            for (size_t i = 0; i < druck.size() && QDir().mkpath(QString::fromLocal8Bit(bilder)); ++i) {
                const QString name =
                    QString::fromLocal8Bit(bilder) + QStringLiteral("/vorschau_%1_%2_").arg(f.name).arg(i + 1);
                vorschau[i].save(name + QStringLiteral("vorschau.png"));
                druck[i].save(name + QStringLiteral("druck.png"));
            }
        }
        for (size_t i = 0; i < druck.size(); ++i)
            EXPECT_EQ(Unterschiede(vorschau[i], druck[i]), "") << "sheet " << i + 1;
        QFile::remove(pdf);
    }
}

// Where no window manager maximises it, the preview still covers the screen's free area.
TEST(VorschauFenster, OeffnetUeberDenFreienBildschirm)
{
    CQtUiServices qt;
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    CTestModalLaeufer laeufer;
    QRect geometrie;
    laeufer.Antworte([&geometrie](QDialog& d) {
        geometrie = d.geometry();
        return IDCANCEL;
    });
    qt.Seitenansicht(nullptr, drucker, [](QPrinter* p) { QPainter painter(p); });
    ASSERT_EQ(laeufer.m_aLaeufe.size(), 1u);
    EXPECT_EQ(geometrie, QGuiApplication::primaryScreen()->availableGeometry());
}
