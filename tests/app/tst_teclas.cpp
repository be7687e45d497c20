/*
 * Checks how the main window handles the keyboard and mouse. The branch grid dbgFiliais must
 * ignore input while disabled, move its current row only on navigation keys, and tick the current
 * row with Space. Enter or Return must press a focused push button on either page. Rows are
 * clicked through CentroDaLinha and read back through the cdsFiliais dataset's 1-based RecNo and
 * the harness's Marcas string, one S or N per branch, S for ticked. TSeletoresCancelados replaces
 * the file and folder pickers for one test, so a button that opens a picker gets an immediate
 * cancel instead of a modal dialog.
 */
#include "JanelaTeste.h"
#include "TesteApp.h"
#include "app/DialogoArquivo.h"
#include "app/DialogoPasta.h"
#include "app/Principal.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>

namespace {

QPoint CentroDaLinha(TfrmPrincipal& w, int pLinha)
{
    // The DESCRICAO cell's rectangle is in viewport coordinates, which is what mouse events sent
    // to the viewport need.
    return Controle<QTableView>(w, "dbgFiliais")
        ->visualRect(
            Controle<TClientDataSetFiliais>(w, "cdsFiliais")->index(pLinha, TClientDataSetFiliais::DESCRICAO))
        .center();
}

// Pickers that are cancelled at once.
struct TSeletoresCancelados : TApresentadorDialogoArquivo, TApresentadorDialogoPasta
{
    int Arquivos = 0;
    int Pastas = 0;
    // Constructing the object installs it as both presenters and keeps the ones it replaced; the
    // destructor puts those back.
    TApresentadorDialogoArquivo* vArquivoAnterior = TApresentadorDialogoArquivo::Define(this);
    TApresentadorDialogoPasta* vPastaAnterior = TApresentadorDialogoPasta::Define(this);
    // Restores the previous presenters, so later code gets the usual pickers again. Nested
    // instances must therefore be destroyed in the reverse order of their creation.
    ~TSeletoresCancelados() override
    {
        TApresentadorDialogoArquivo::Define(vArquivoAnterior);
        TApresentadorDialogoPasta::Define(vPastaAnterior);
    }
    // Counts the call and returns no path, the same result a user cancelling the picker gives.
    std::optional<QString> Apresenta(const TDialogoAbrirArquivo&, QWidget*) override
    {
        ++Arquivos;
        return std::nullopt;
    }
    std::optional<QString> Apresenta(const TDialogoAbrirPasta&, QWidget*) override
    {
        ++Pastas;
        return std::nullopt;
    }
};

} // namespace

class TesteTeclas : public QObject
{
    Q_OBJECT
private slots:
    // A disabled grid (a run under way, or a single branch) takes no mouse or key input.
    void gradeDesativada_data()
    {
        QTest::addColumn<int>("filiais");
        // Three branches are disabled through EnableDisableCampos, as during a run. The
        // single-branch row disables by hand only what the loader disables.
        QTest::newRow("a run under way") << 3;
        QTest::newRow("a single branch") << 1;
    }
    void gradeDesativada()
    {
        QFETCH(int, filiais);
        TJanelaTeste t;
        TfrmPrincipal& w = t.Janela;
        t.CarregaFiliais(filiais);
        if (filiais == 1) {
            // As the branch loader leaves a single branch: ticked, grid and "Todas" disabled.
            Controle<QTableView>(w, "dbgFiliais")->setEnabled(false);
            Controle<QCheckBox>(w, "chkTodasFiliais")->setEnabled(false);
        } else {
            w.EnableDisableCampos(false);
        }
        // Ticks, current row and the "Todas" box are recorded here and must be unchanged after all
        // the input below.
        const QString xMarcas = t.Marcas();
        const int xRecNo = Controle<TClientDataSetFiliais>(w, "cdsFiliais")->RecNo();
        const bool xTodas = Controle<QCheckBox>(w, "chkTodasFiliais")->isChecked();

        // Every row is double-clicked and clicked. On an enabled grid this would toggle ticks and
        // move the current row.
        for (int xLinha = 0; xLinha < filiais; ++xLinha) {
            QTest::mouseDClick(Controle<QTableView>(w, "dbgFiliais")->viewport(), Qt::LeftButton, {},
                               CentroDaLinha(w, xLinha));
            QTest::mouseClick(Controle<QTableView>(w, "dbgFiliais")->viewport(), Qt::LeftButton, {},
                              CentroDaLinha(w, xLinha));
        }
        // On an enabled grid, Space, Down, Space would tick a row, move down and tick the next
        // one.
        QTest::keyClick(Controle<QTableView>(w, "dbgFiliais"), Qt::Key_Space);
        QTest::keyClick(Controle<QTableView>(w, "dbgFiliais"), Qt::Key_Down);
        QTest::keyClick(Controle<QTableView>(w, "dbgFiliais"), Qt::Key_Space);
        QCOMPARE(t.Marcas(), xMarcas);
        QCOMPARE(Controle<TClientDataSetFiliais>(w, "cdsFiliais")->RecNo(), xRecNo);
        QCOMPARE(Controle<QCheckBox>(w, "chkTodasFiliais")->isChecked(), xTodas);

        // Enabled again, the grid answers the mouse as before.
        w.EnableDisableCampos(true);
        QTest::mouseDClick(Controle<QTableView>(w, "dbgFiliais")->viewport(), Qt::LeftButton, {},
                           CentroDaLinha(w, 0));
        // Once enabled, a double-click on row 0 toggles its tick, which must then read N.
        QCOMPARE(t.Marcas().at(0), QChar(u'N'));
    }

    // Letters and digits do not move the current row; only the moving keys and Space act in the grid.
    void semBuscaPorDigitacao_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<int>("linha"); // current row afterwards (from 1; it starts at 2)
        QTest::addColumn<QString>("marcas");
        // Typing keys, Delete and Insert leave row 2 and the ticks alone. Down and Up move one
        // row. End and PgDn reach row 4, the last of four. Home reaches row 1. Space ticks row 2,
        // turning SNNN into SSNN.
        QTest::newRow("digit 0") << int(Qt::Key_0) << 0 << 2 << "SNNN";
        QTest::newRow("digit 4") << int(Qt::Key_4) << 0 << 2 << "SNNN";
        QTest::newRow("letter F") << int(Qt::Key_F) << 0 << 2 << "SNNN";
        QTest::newRow("shift+F") << int(Qt::Key_F) << int(Qt::ShiftModifier) << 2 << "SNNN";
        QTest::newRow("ctrl+A") << int(Qt::Key_A) << int(Qt::ControlModifier) << 2 << "SNNN";
        QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << 2 << "SNNN";
        QTest::newRow("Insert") << int(Qt::Key_Insert) << 0 << 2 << "SNNN";
        QTest::newRow("Down") << int(Qt::Key_Down) << 0 << 3 << "SNNN";
        QTest::newRow("Up") << int(Qt::Key_Up) << 0 << 1 << "SNNN";
        QTest::newRow("End") << int(Qt::Key_End) << 0 << 4 << "SNNN";
        QTest::newRow("Home") << int(Qt::Key_Home) << 0 << 1 << "SNNN";
        QTest::newRow("PgDn") << int(Qt::Key_PageDown) << 0 << 4 << "SNNN";
        QTest::newRow("Space") << int(Qt::Key_Space) << 0 << 2 << "SSNN";
    }
    void semBuscaPorDigitacao()
    {
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(int, linha);
        QFETCH(QString, marcas);
        TJanelaTeste t;
        TfrmPrincipal& w = t.Janela;
        t.CarregaFiliais(4);
        // RecNo counts from 1, so this makes the second branch the current one.
        Controle<TClientDataSetFiliais>(w, "cdsFiliais")->SetRecNo(2);
        Controle<QTableView>(w, "dbgFiliais")->setFocus();
        // Focus changes reach the table asynchronously, so QTRY_COMPARE polls until the table has
        // focus and the key goes to it.
        QTRY_COMPARE(QApplication::focusWidget(), Controle<QTableView>(w, "dbgFiliais"));
        QTest::keyClick(Controle<QTableView>(w, "dbgFiliais"), Qt::Key(tecla),
                        Qt::KeyboardModifiers(modificadores));
        QCOMPARE(Controle<TClientDataSetFiliais>(w, "cdsFiliais")->RecNo(), linha);
        QCOMPARE(t.Marcas(), marcas);
        // A Space right after the key ticks the row the user sees as current.
        QTest::keyClick(Controle<QTableView>(w, "dbgFiliais"), Qt::Key_Space);
        // linha is 1-based and indexes Marcas from 0, hence linha - 1. The expected mark is the
        // opposite of the one before the Space. After the "Space" row, row 2 is S, so it becomes
        // N.
        QCOMPARE(t.Marcas().at(linha - 1), QChar(marcas.at(linha - 1) == u'S' ? u'N' : u'S'));
    }

    // Enter on a focused push button presses it, on both pages.
    void enterNosBotoes_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<bool>("configuracao");
        QTest::addColumn<int>("tecla");
        // Each button gets one row for Return and one for keypad Enter: seven buttons, 14 rows.
        for (const auto& [xTecla, xNome] :
             {std::pair{int(Qt::Key_Return), "Return"}, std::pair{int(Qt::Key_Enter), "keypad Enter"}}) {
            for (const char* xBotao : {"btnDownload", "btnLimpar", "btnSair"})
                QTest::newRow(
                    qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(xBotao), QLatin1String(xNome))))
                    << xBotao << false << xTecla;
            for (const char* xBotao : {"btnBuscarBD", "btnTestaConexaoBD", "btnSalvar", "btnCancelar"})
                QTest::newRow(
                    qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(xBotao), QLatin1String(xNome))))
                    << xBotao << true << xTecla;
        }
    }
    void enterNosBotoes()
    {
        QFETCH(QString, botao);
        QFETCH(bool, configuracao);
        QFETCH(int, tecla);
        // Declared before the window, so it is destroyed after it and is in place before any
        // button can open a picker.
        TSeletoresCancelados xSeletores;
        TJanelaTeste t;
        TfrmPrincipal& w = t.Janela;
        t.CarregaFiliais(2);
        // Shows the page that holds the button, since a hidden button cannot take focus.
        Controle<QStackedWidget>(w, "pgcPrincipal")
            ->setCurrentWidget(configuracao ? Controle<QWidget>(w, "tsConfig")
                                            : Controle<QWidget>(w, "tsPrincipal"));
        auto* xBotao = w.findChild<QPushButton*>(botao);
        QVERIFY(xBotao);
        xBotao->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), xBotao);
        QSignalSpy xCliques(xBotao, &QAbstractButton::clicked);
        QTest::keyClick(xBotao, Qt::Key(tecla));
        // Exactly one click per key press; a second click would mean the key is handled twice.
        QCOMPARE(xCliques.count(), 1);
        if (botao == QStringLiteral("btnBuscarBD")) {
            QCOMPARE(xSeletores.Arquivos, 1);
            QCOMPARE(QApplication::focusWidget(), xBotao); // the picker was cancelled: the focus stays
        }
    }
};

TARNWICK_APP_TEST_MAIN(TesteTeclas)
#include "tst_teclas.moc"
