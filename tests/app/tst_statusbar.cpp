/*
 * Checks the main window's two-panel status bar. Each panel must use the window's font, and every
 * status text a run can show must fit its panel whole, on at most two lines, without pushing the
 * bar over the progress gauge. The data-driven case sets each text of panel 0 and panel 1 through
 * DefineTextoPainel and waits for layout. It then reads the panel's wrapped Linhas and baseline
 * Bases through VerificaInteiro. A third case grabs the window with both panels' longest texts and
 * the gauge at 40, and saves the picture when asked to.
 */
#include "JanelaTeste.h"
#include "TesteApp.h"
#include "app/Principal.h"
#include "app/StatusBar.h"

#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QProgressBar>

namespace {

// The three note types put into panel 1's texts; their order sets the row order of textosInteiros.
const QStringList TIPOS = {QStringLiteral("NF_E"), QStringLiteral("NFC_E"), QStringLiteral("NFS_E")};

// Panel 0: the step of the run (the NFS-e homologation text reads "HOMOLOAÇÃO").
QStringList TextosPainel0()
{
    // Six rows: production then homologation for each type, in the order of TIPOS.
    return {
        QStringLiteral("Processando NF_E(s) PRODUÇÃO"),  QStringLiteral("Processando NF_E(s) HOMOLOGAÇÃO"),
        QStringLiteral("Processando NFC_E(s) PRODUÇÃO"), QStringLiteral("Processando NFC_E(s) HOMOLOGAÇÃO"),
        QStringLiteral("Processando NFS_E(s) PRODUÇÃO"), QStringLiteral("Processando NFS_E(s) HOMOLOAÇÃO")};
}

// Panel 1: what the step is doing, for each note type.
QStringList TextosPainel1()
{
    QStringList xTextos;
    // Six texts per type, from the start of the download through interruption and compression to
    // the end: 18 rows for panel 1 in all.
    for (const QString& t : TIPOS)
        xTextos << QStringLiteral("Realizando o download da(s) ") + t + QStringLiteral("(s)")
                << QStringLiteral("Download da(s) ") + t + QStringLiteral("(s) interrompido pelo usuário")
                << QStringLiteral("Download da(s) ") + t + QStringLiteral("(s) finalizado")
                << QStringLiteral("Download interrompido pelo usuário... Realizando a compressão da(s) ") +
                       t + QStringLiteral("(s) que foram baixadas")
                << QStringLiteral("Realizando a compressão da(s) ") + t + QStringLiteral("(s)")
                << QStringLiteral("Compressão do(s) XML(s) da(s) ") + t + QStringLiteral("(s) finalizada");
    return xTextos;
}

// Checks that the panel draws its text whole: its lines hold every word in order, each line fits the
// text area, and the ink of every glyph (accents over capitals, underscores, descenders) stays inside
// the panel's frame.
void VerificaInteiro(TStatusBar* pBarra, int pPainel, const QString& pTexto)
{
    TPainelStatus* xPainel = pBarra->Painel(pPainel);
    const QFontMetrics xMetrica(xPainel->font());
    const QRect xArea = xPainel->AreaTexto();
    // The frame rectangle shrunk by the frame width on every side. With a frame width of 1 on a
    // 200x36 frame this gives 1,1 198x34, the inside the ink must stay within.
    const QRect xMoldura = xPainel->frameRect().adjusted(xPainel->frameWidth(), xPainel->frameWidth(),
                                                         -xPainel->frameWidth(), -xPainel->frameWidth());
    // Linhas and Bases run in parallel: line i's text and the y of its baseline, in panel
    // coordinates.
    const QStringList xLinhas = xPainel->Linhas();
    const QList<int> xBases = xPainel->Bases();
    const QString xOnde = QStringLiteral("panel %1 (%2x%3): %4")
                              .arg(pPainel)
                              .arg(xPainel->width())
                              .arg(xPainel->height())
                              .arg(xLinhas.join(QStringLiteral(" / ")));
    QCOMPARE(xPainel->text(), pTexto);
    // Joining the lines with single spaces must give back the text, so wrapping may break only at
    // spaces and may drop nothing.
    QCOMPARE(xLinhas.join(u' '), pTexto);
    QVERIFY2(xLinhas.size() <= 2, qPrintable(xOnde));
    QCOMPARE(xBases.size(), xLinhas.size());
    QVERIFY(xMoldura.contains(xArea));
    for (qsizetype i = 0; i < xLinhas.size(); ++i) {
        QVERIFY2(xMetrica.horizontalAdvance(xLinhas[i]) <= xArea.width(), qPrintable(xOnde));
        // tightBoundingRect is measured from the baseline origin, so accents above capitals get
        // negative y. Moving it by the area's left edge and the line's baseline puts the ink in
        // panel coordinates.
        const QRect xTinta = xMetrica.tightBoundingRect(xLinhas[i]).translated(xArea.left(), xBases[i]);
        QVERIFY2(xMoldura.contains(xTinta),
                 qPrintable(xOnde + QStringLiteral(": ink %1,%2 %3x%4 outside %5,%6 %7x%8")
                                        .arg(xTinta.x())
                                        .arg(xTinta.y())
                                        .arg(xTinta.width())
                                        .arg(xTinta.height())
                                        .arg(xMoldura.x())
                                        .arg(xMoldura.y())
                                        .arg(xMoldura.width())
                                        .arg(xMoldura.height())));
        // The lines do not run into each other.
        if (i > 0)
            QVERIFY2(xBases[i] - xBases[i - 1] >= xMetrica.lineSpacing(), qPrintable(xOnde));
    }
}

} // namespace

class TesteStatusBar : public QObject
{
    Q_OBJECT
private slots:
    // QFontInfo reports the font actually resolved, not the one requested, so the panels must
    // really draw with the window's family, pixel size and weight.
    void umaFonte()
    {
        TJanelaTeste t;
        TfrmPrincipal& w = t.Janela;
        const QFontInfo xJanela(w.font());
        for (int i = 0; i < 2; ++i) {
            const QFontInfo xPainel(Controle<TStatusBar>(w, "StatusBar")->Painel(i)->font());
            QCOMPARE(xPainel.family(), xJanela.family());
            QCOMPARE(xPainel.pixelSize(), xJanela.pixelSize());
            QCOMPARE(xPainel.bold(), xJanela.bold());
        }
    }

    void textosInteiros_data()
    {
        QTest::addColumn<int>("painel");
        QTest::addColumn<QString>("texto");
        // Row names carry the panel number, so every row name stays distinct across both panels.
        for (const QString& x : TextosPainel0())
            QTest::newRow(qPrintable(QStringLiteral("0 ") + x)) << 0 << x;
        for (const QString& x : TextosPainel1())
            QTest::newRow(qPrintable(QStringLiteral("1 ") + x)) << 1 << x;
    }
    void textosInteiros()
    {
        QFETCH(int, painel);
        QFETCH(QString, texto);
        TJanelaTeste t;
        TfrmPrincipal& w = t.Janela;
        // The geometry checks below use absolute pixels, which hold only at the window's fixed
        // 543x305 size.
        QCOMPARE(w.size(), QSize(543, 305));
        // The other panel holds the longest text it can show, as during a run.
        Controle<TStatusBar>(w, "StatusBar")
            ->DefineTextoPainel(0, QStringLiteral("Processando NFC_E(s) HOMOLOGAÇÃO"));
        Controle<TStatusBar>(w, "StatusBar")->DefineTextoPainel(painel, texto);
        // Lets pending layout and resize events run before any geometry is read.
        QTest::qWait(1);
        VerificaInteiro(Controle<TStatusBar>(w, "StatusBar"), painel, texto);
        // Panel 0 is checked again in every row, because a wrapping text in panel 1 can change the
        // height the two panels share.
        VerificaInteiro(Controle<TStatusBar>(w, "StatusBar"), 0,
                        Controle<TStatusBar>(w, "StatusBar")->TextoPainel(0));

        // The bar stays on the page, keeps its bottom edge and never covers the gauge.
        const QRect xBarra = Controle<TStatusBar>(w, "StatusBar")->geometry();
        // A bottom of 298 with the one-line height of 18 gives a top of 281, as checked at the
        // end. A taller bar grows upward and keeps this bottom.
        QCOMPARE(xBarra.bottom(), 298);
        QCOMPARE(xBarra.left(), 0);
        QCOMPARE(xBarra.width(), 541);
        // Maps the gauge's top-left corner into tsPrincipal, the frame the bar's geometry is
        // compared against.
        const QRect xGauge(Controle<QProgressBar>(w, "ProgressBar")
                               ->mapTo(Controle<QWidget>(w, "tsPrincipal"), QPoint(0, 0)),
                           Controle<QProgressBar>(w, "ProgressBar")->size());
        // On failure, the message gives the font family, pixel size and line spacing, which decide
        // how tall two lines make the bar.
        QVERIFY2(
            xBarra.top() > xGauge.bottom(),
            qPrintable(QStringLiteral("bar %1..%2, gauge %3..%4, font %5 %6px, lines %7")
                           .arg(xBarra.top())
                           .arg(xBarra.bottom())
                           .arg(xGauge.top())
                           .arg(xGauge.bottom())
                           .arg(QFontInfo(Controle<TStatusBar>(w, "StatusBar")->font()).family())
                           .arg(QFontInfo(Controle<TStatusBar>(w, "StatusBar")->font()).pixelSize())
                           .arg(QFontMetrics(Controle<TStatusBar>(w, "StatusBar")->font()).lineSpacing())));
        QVERIFY(Controle<TStatusBar>(w, "StatusBar")->isVisible());
        // Both panels take the bar's full height, whichever of them wrapped.
        for (int i = 0; i < 2; ++i)
            QCOMPARE(Controle<TStatusBar>(w, "StatusBar")->Painel(i)->height(), xBarra.height());

        // Cleared, the bar is back to its height of one line.
        w.LimpaCampos();
        // After LimpaCampos clears the texts, the bar is one 18-pixel line again: same left edge
        // and width, top 281, bottom 298.
        QCOMPARE(Controle<TStatusBar>(w, "StatusBar")->geometry(), QRect(0, 281, 541, 18));
    }

    // A picture of the window with the longest texts of both panels; saved as status-textos-longos.png
    // when TARNWICK_TELAS names a folder.
    void imagem()
    {
        TJanelaTeste t;
        TfrmPrincipal& w = t.Janela;
        // Four branches fill the grid, so the picture shows a loaded window.
        t.CarregaFiliais(4);
        Controle<TStatusBar>(w, "StatusBar")
            ->DefineTextoPainel(0, QStringLiteral("Processando NFC_E(s) HOMOLOGAÇÃO"));
        Controle<TStatusBar>(w, "StatusBar")
            ->DefineTextoPainel(
                1, QStringLiteral(
                       "Download interrompido pelo usuário... Realizando a compressão da(s) NFC_E(s) que "
                       "foram baixadas"));
        Controle<QProgressBar>(w, "ProgressBar")->setValue(40);
        // Gives the new texts and the gauge value time to repaint before the grab.
        QTest::qWait(50);
        const QImage xImagem = w.grab().toImage();
        // On a high-DPI screen the grabbed image is in device pixels; dividing by its ratio gives
        // back the logical size.
        QCOMPARE(xImagem.size() / xImagem.devicePixelRatio(), QSize(543, 305));
        // Without this variable, the picture is only checked for size and is not saved.
        const QByteArray xPasta = qgetenv("TARNWICK_TELAS");
        if (!xPasta.isEmpty()) {
            QDir().mkpath(QString::fromLocal8Bit(xPasta));
            QVERIFY(
                xImagem.save(QString::fromLocal8Bit(xPasta) + QStringLiteral("/status-textos-longos.png")));
        }
    }
};

TARNWICK_APP_TEST_MAIN(TesteStatusBar)
#include "tst_statusbar.moc"
